/*
 * Builds the XML of a new slide from a layout. The root declares the a, r and p prefixes with the
 * URIs that the layout's root uses, and the shape tree gets its group properties. Then one empty
 * placeholder shape is appended for each layout placeholder that slides copy. Shape ids come from
 * nextShapeId on the growing tree. The result is returned as serialized text, and nothing is added
 * to the package here.
 */
#include "office/presentation/NewSlide.h"

#include "office/opc/Package.h"
#include "office/opc/PartXml.h"
#include "office/presentation/ShapeTree.h"
#include "office/presentation/XmlUtil.h"

#include <string_view>
#include <tuple>

namespace office {
namespace {

// Any other type is copied, including custom or unrecognised ones.
bool isCopiedToSlides(const std::string& type) {
    return type != "dt" && type != "ftr" && type != "sldNum" && type != "hdr";
}

void appendEmptyTreeProperties(pugi::xml_node tree) {
    pugi::xml_node nv = tree.append_child("p:nvGrpSpPr");
    pugi::xml_node cNvPr = nv.append_child("p:cNvPr");
    cNvPr.append_attribute("id") = 1;
    cNvPr.append_attribute("name") = "";
    nv.append_child("p:cNvGrpSpPr");
    nv.append_child("p:nvPr");
    pugi::xml_node xfrm = tree.append_child("p:grpSpPr").append_child("a:xfrm");
    for (auto [element, x, y] :
         {std::tuple{"a:off", "x", "y"}, std::tuple{"a:ext", "cx", "cy"},
          std::tuple{"a:chOff", "x", "y"}, std::tuple{"a:chExt", "cx", "cy"}}) {
        pugi::xml_node node = xfrm.append_child(element);
        node.append_attribute(x) = 0;
        node.append_attribute(y) = 0;
    }
}

void appendPlaceholder(pugi::xml_node tree, const Shape& layoutPlaceholder) {
    // Dereferences the key without a check, so callers must pass placeholder shapes, as
    // newSlideXml does with layout.placeholders().
    const PlaceholderKey key = *layoutPlaceholder.placeholder();
    const std::uint32_t id = nextShapeId(tree);
    // The name counts from id - 1: a shape given id 3 is named with its type's base name followed
    // by " 2".
    const std::string name = placeholderBaseName(key.type) + " " + std::to_string(id - 1);
    pugi::xml_node sp = appendShapeElement(tree, "p:sp", id, name);
    pugi::xml_node nv = sp.child("p:nvSpPr");
    nv.child("p:cNvSpPr").append_child("a:spLocks").append_attribute("noGrp") = 1;
    pugi::xml_node ph = nv.child("p:nvPr").append_child("p:ph");
    const pugi::xml_node layoutPh =
        nonVisualPropertiesOf(layoutPlaceholder.element()).child("p:nvPr").child("p:ph");
    // Only these four attributes are copied, so the slide's shape resolves to the same layout
    // placeholder.
    for (const char* attribute : {"type", "orient", "sz", "idx"}) {
        if (const pugi::xml_attribute value = layoutPh.attribute(attribute))
            ph.append_attribute(attribute) = value.value();
    }
    sp.append_child("p:spPr");
    // The text body holds bodyPr, lstStyle and one empty paragraph, so it has no text but still
    // has a paragraph.
    pugi::xml_node body = sp.append_child("p:txBody");
    body.append_child("a:bodyPr");
    body.append_child("a:lstStyle");
    body.append_child("a:p");
}

} // namespace

std::string newSlideXml(const SlideLayout& layout) {
    pugi::xml_document document;
    opc::resetWithDeclaration(document);
    pugi::xml_node slide = document.append_child("p:sld");
    // The slide speaks the vocabulary (transitional or strict) of its layout.
    const pugi::xml_node layoutRoot = layout.part().xml().document_element();
    // Each prefix takes its URI from the layout root, so a layout in the strict vocabulary gives a
    // strict slide.
    for (const char* prefix : {"a", "r", "p"}) {
        const std::string declaration = std::string("xmlns:") + prefix;
        slide.append_attribute(declaration.c_str()) =
            std::string(xml::namespaceUri(layoutRoot, prefix)).c_str();
    }
    pugi::xml_node tree = slide.append_child("p:cSld").append_child("p:spTree");
    appendEmptyTreeProperties(tree);
    for (const Shape& placeholder : layout.placeholders()) {
        if (isCopiedToSlides(placeholder.placeholder()->type))
            appendPlaceholder(tree, placeholder);
    }
    // The colour-map override keeps the master's mapping.
    slide.append_child("p:clrMapOvr").append_child("a:masterClrMapping");
    return opc::serializePartXml(document);
}

} // namespace office
