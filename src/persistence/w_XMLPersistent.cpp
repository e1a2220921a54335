/*
 * Parses a template with pugixml and maps it onto live objects through their published-property
 * metadata. TXMLObjectBuilder loads the text, insists on one document element named XMLPersistent
 * and hands it to ReadObject, which recurses: Item children of a collection are created through
 * TDynamicBuilder and read in turn, matching attributes go one by one to ReadProperty, and child
 * elements descend into the objects that object properties already hold. Document is a member, so
 * its nodes stay valid until the next load. Errors are exceptions that stop the walk where it is.
 */
#include "persistence/w_XMLPersistent.h"

#include "automation/WideStrings.h"
#include "base/QualifiedName.h"
#include "base/Quoted.h"
#include "persistence/w_DynamicObjectBuildUnit.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

namespace {

constexpr std::string_view RootElementName = "XMLPersistent";
constexpr std::string_view ItemElementName = "Item";
constexpr std::string_view ClassTypeAttributeName = "ClassType";

// The kinds set from attribute text; objects, methods and any other kind fall to default and are
// never read from attributes.
bool IsSimpleKind(TTypeKind Kind) {
    switch (Kind) {
    case tkInteger:
    case tkChar:
    case tkEnumeration:
    case tkFloat:
    case tkString:
    case tkSet:
    case tkWChar:
    case tkWString:
    case tkVariant:
    case tkInt64:
        return true;
    default:
        return false;
    }
}

// Namespace declarations bind prefixes; they are not values of the object.
bool IsNamespaceDeclaration(std::string_view Name) {
    return Name == "xmlns" || base::prefixOf(Name) == "xmlns";
}

// The first non-declaration attribute with a matching local part wins, so with "a:Name" and
// "b:Name" both present the earlier sets the property, while "xmlns:Name" never does.
pugi::xml_attribute AttributeNamed(pugi::xml_node Node, std::string_view Name) {
    for (pugi::xml_attribute Attribute : Node.attributes()) {
        if (!IsNamespaceDeclaration(Attribute.name()) && base::localPart(Attribute.name()) == Name)
            return Attribute;
    }
    return {};
}

bool IsElementNamed(pugi::xml_node Node, std::string_view Name) {
    return Node.type() == pugi::node_element && base::localPart(Node.name()) == Name;
}

pugi::xml_node ChildElementNamed(pugi::xml_node Node, std::string_view Name) {
    for (pugi::xml_node Child : Node.children()) {
        if (IsElementNamed(Child, Name))
            return Child;
    }
    return {};
}

// A place in the text, as a person finds it in an editor: line and column from 1. The parser
// counts in the text it converted to, which is the file's own only for UTF-8.
std::string PlaceOf(std::string_view Text, pugi::xml_encoding Encoding, ptrdiff_t ParserOffset) {
    const auto Offset = static_cast<size_t>(std::max<ptrdiff_t>(ParserOffset, 0));
    if (Encoding != pugi::encoding_utf8)
        return "at offset " + std::to_string(Offset);
    const std::string_view Before = Text.substr(0, std::min(Offset, Text.size()));
    size_t Line = 1;
    size_t Column = 1;
    for (const char C : Before) {
        if (C == '\n') {
            ++Line;
            Column = 1;
        } else if ((static_cast<unsigned char>(C) & 0xC0) != 0x80) {
            ++Column;
        }
    }
    return "at line " + std::to_string(Line) + ", column " + std::to_string(Column);
}

std::string ReadWholeFile(const std::string& FileName) {
    // Binary mode keeps the bytes as stored, so parser offsets index this same text.
    std::ifstream In(FileName, std::ios::binary);
    if (!In)
        throw EXMLDocError("Cannot open the template " + base::quoted(FileName) + ": " +
                           std::strerror(errno));
    // The stream reports a failed read (of a folder, say) by raising from its buffer.
    try {
        return {std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
    } catch (const std::ios_base::failure&) {
        throw EXMLDocError("Cannot read the template " + base::quoted(FileName) + ": " +
                           std::strerror(errno));
    }
}

} // namespace

TXMLObjectFilter::TXMLObjectFilter(TComponent* AOwner) : TComponent(AOwner) {}

void TXMLObjectFilter::ReadObject(pugi::xml_node Node, TObject* Target) {
    if (!Target)
        throw EInvalidPointer();
    if (auto* Collection = dynamic_cast<TCollection*>(Target))
        ReadCollection(Collection, Node);
    const std::vector<const TPropInfo*>& Properties = GetPropList(*Target);
    for (const TPropInfo* Prop : Properties) {
        // Read-only properties are skipped even when an attribute names them.
        if (!IsSimpleKind(Prop->Kind) || !Prop->HasSetter())
            continue;
        if (const pugi::xml_attribute Attribute = AttributeNamed(Node, Prop->Name))
            ReadProperty(Target, Attribute);
    }
    // The reader fills the objects that their owners made; it never makes or replaces one.
    for (const TPropInfo* Prop : Properties) {
        if (Prop->Kind != tkClass)
            continue;
        const pugi::xml_node Child = ChildElementNamed(Node, Prop->Name);
        if (!Child)
            continue;
        // An object property holding null leaves its element unread.
        if (TObject* Held = GetObjectProp(*Target, *Prop))
            ReadObject(Child, Held);
    }
}

void TXMLObjectFilter::ReadCollection(TCollection* Collection, pugi::xml_node Node) {
    if (!Collection)
        throw EInvalidPointer();
    for (pugi::xml_node Child : Node.children()) {
        // Text, comments and other elements between items are ignored.
        if (!IsElementNamed(Child, ItemElementName))
            continue;
        const pugi::xml_attribute ClassType = AttributeNamed(Child, ClassTypeAttributeName);
        // Items appended before this one stay in the collection.
        if (!ClassType)
            throw EPropertyError("An Item element has no ClassType attribute");
        ReadObject(Child, TDynamicBuilder::CreateObject(ClassType.value(), Collection));
    }
}

void TXMLObjectFilter::ReadProperty(TObject* Target, pugi::xml_attribute Attribute) {
    if (!Target)
        throw EInvalidPointer();
    SetPropValue(*Target, base::localPart(Attribute.name()),
                 automation::OleVariant(automation::toWide(Attribute.value())));
}

void TXMLObjectBuilder::LoadFromFile(const std::string& FileName, TObject* Target) {
    LoadFromText(ReadWholeFile(FileName), FileName, Target);
}

void TXMLObjectBuilder::LoadFromText(std::string_view Text, const std::string& SourceName,
                                     TObject* Target) {
    // Cleared first because load_buffer resets Document, which leaves any node of the previous
    // load dangling; after a failed load RootNode stays null.
    RootNode = {};
    // load_buffer copies the text into the document, so a temporary such as the result of
    // ReadWholeFile may go once it returns.
    const pugi::xml_parse_result Result = Document.load_buffer(Text.data(), Text.size());
    const auto NotWellFormed = [&](const std::string& Reason, ptrdiff_t Offset) {
        return EXMLDocError("The template " + base::quoted(SourceName) +
                            " is not well-formed XML: " + Reason + " " +
                            PlaceOf(Text, Result.encoding, Offset));
    };
    if (!Result)
        throw NotWellFormed(Result.description(), Result.offset);
    // The parser takes a second top-level element as a fragment would have it; a document has
    // one.
    pugi::xml_node FirstElement;
    for (pugi::xml_node Node : Document.children()) {
        // The XML declaration, comments and processing instructions at top level are passed over.
        if (Node.type() != pugi::node_element)
            continue;
        if (FirstElement)
            throw NotWellFormed("a second document element", Node.offset_debug());
        FirstElement = Node;
    }
    // A null FirstElement, from text with no element at all, fails this test.
    if (IsElementNamed(FirstElement, RootElementName))
        RootNode = FirstElement;
    if (!RootNode)
        throw EXMLDocError("The template " + base::quoted(SourceName) +
                           " is no XMLPersistent document: its document element is " +
                           base::quoted(Document.document_element().name()));
    // A null Target raises only here, after the document has been parsed.
    ReadObject(RootNode, Target);
}
