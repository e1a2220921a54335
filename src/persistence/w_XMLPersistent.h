#pragma once

// Reading XML templates into the model. An element stands for an object: its attributes set the
// object's simple published properties by name, its child elements fill the objects that the
// object's published object properties hold, and under a collection each `Item` element becomes
// a new item of the class its `ClassType` names. Names match exactly on their local part, so a
// prefix does not hide them; whatever matches no property is ignored.

#include "model/w_Classes.h"

#include <pugixml.hpp>

#include <stdexcept>
#include <string>
#include <string_view>

// A template that cannot be read as XML, or whose document element is not `XMLPersistent`. The
// message is the parser's reason with the place where it stopped.
class EXMLDocError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TXMLObjectFilter : public TComponent {
public:
    explicit TXMLObjectFilter(TComponent* AOwner = nullptr);

    // Reads `Node` into `Target`: the collection's items when `Target` is a collection, then the
    // simple properties in declaration order, then the objects the object properties hold. The
    // first failure ends the reading; what was read before it stays.
    void ReadObject(pugi::xml_node Node, TObject* Target);
    // Appends an item for every `Item` child of `Node` and reads the child into it.
    void ReadCollection(TCollection* Collection, pugi::xml_node Node);
    // Sets the property that `Attribute` names from the attribute's text: an enumeration (Boolean
    // too) by its identifier in any letter case, an integer as a decimal number in the 32-bit
    // range, a string as it stands.
    void ReadProperty(TObject* Target, pugi::xml_attribute Attribute);

    pugi::xml_document Document;
};

class TXMLObjectBuilder : public TXMLObjectFilter {
public:
    using TXMLObjectFilter::TXMLObjectFilter;

    // Loads the template file `FileName` into `Document` and reads its document element into
    // `Target`. A file that cannot be read or parsed raises before anything is read.
    void LoadFromFile(const std::string& FileName, TObject* Target);
    // As `LoadFromFile`, for a template already in memory; `SourceName` names it in errors.
    void LoadFromText(std::string_view Text, const std::string& SourceName, TObject* Target);

    // The document element of the last load.
    pugi::xml_node RootNode;
};
