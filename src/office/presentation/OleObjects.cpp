/*
 * Inserts embedded objects on a slide by handing the work to a provider looked up by class name.
 * An empty graphic frame is first appended at the requested box, and the provider then fills it.
 * If the provider throws, the frame is removed again before the exception propagates. Separately,
 * chart frames can carry an extension element that records their ProgID, and that element is found
 * again through the extension's uri.
 */
#include "office/presentation/OleObjects.h"

#include "office/presentation/PresentationError.h"
#include "office/presentation/ShapeTree.h"
#include "office/presentation/ShapeType.h"
#include "office/presentation/Slide.h"
#include "office/presentation/Transform.h"
#include "office/presentation/XmlUtil.h"
#include "office/xml/Names.h"

namespace office {
namespace {

// An extension of our own: other programs keep or drop it and see a chart either way.
constexpr const char* kEmbeddedChartExtension = "{7C2E5B0A-3D51-4F1B-9A61-2B8E64D0C917}";
constexpr const char* kEmbeddedChartNamespace = "urn:dovudor:embedded-chart";

// Appends to the end of the tree, so the frame is drawn above the existing shapes. Its name counts
// from id - 1, so id 5 gives "Object 4".
pugi::xml_node appendFrame(pugi::xml_node tree, const EmuRect& box) {
    const std::uint32_t id = nextShapeId(tree);
    pugi::xml_node frame =
        appendShapeElement(tree, "p:graphicFrame", id, "Object " + std::to_string(id - 1));
    setTransform(frame.append_child("p:xfrm"), box);
    frame.append_child("a:graphic").append_child("a:graphicData");
    return frame;
}

} // namespace

void markEmbeddedChart(pugi::xml_node frame, std::string_view progId) {
    // The mark declares its own prefix on itself, so the slide's root needs no further namespace
    // declaration.
    pugi::xml_node nvPr = xml::shapeChild(nonVisualPropertiesOf(frame), "nvPr");
    pugi::xml_node ext = nvPr.append_child("p:extLst").append_child("p:ext");
    ext.append_attribute("uri") = kEmbeddedChartExtension;
    pugi::xml_node mark = ext.append_child("dv:embeddedChart");
    mark.append_attribute("xmlns:dv") = kEmbeddedChartNamespace;
    mark.append_attribute("progId") = std::string(progId).c_str();
}

pugi::xml_node embeddedChartMarkOf(pugi::xml_node frame) {
    const pugi::xml_node nvPr = xml::shapeChild(nonVisualPropertiesOf(frame), "nvPr");
    // The first extension with the matching uri is used; when none matches, the result is a null
    // node.
    for (pugi::xml_node ext : xml::child(nvPr, "extLst").children()) {
        if (std::string_view(ext.attribute("uri").value()) == kEmbeddedChartExtension)
            return xml::child(ext, "embeddedChart");
    }
    return {};
}

void OleObjectRegistry::add(std::string_view className, OleObjectProvider provider) {
    providers_.add(className, std::move(provider));
}

const OleObjectProvider* OleObjectRegistry::find(std::string_view className) const {
    return providers_.find(className);
}

Shape Slide::addOleObject(const OleObjectRegistry& registry, std::string_view className,
                          const PointRect& box) {
    const OleObjectProvider* provider = registry.find(className);
    // An unregistered class fails before the slide is touched.
    if (!provider)
        throw PresentationError("Cannot insert an object of class \"" + std::string(className) +
                                "\": no program for it is installed");
    const EmuRect emu = toEmu(box);
    pugi::xml_node tree = editableShapeTree();
    const pugi::xml_node frame = appendFrame(tree, emu);
    // Removing the frame on any exception keeps a failed provider from leaving an empty frame on
    // the slide.
    try {
        (*provider)(OleObjectRequest{*this, frame, className});
    } catch (...) {
        tree.remove_child(frame);
        throw;
    }
    return Shape(frame, part_);
}

} // namespace office
