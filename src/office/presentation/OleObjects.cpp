#include "office/presentation/OleObjects.h"

#include "office/presentation/PresentationError.h"
#include "office/presentation/ShapeTree.h"
#include "office/presentation/Slide.h"
#include "office/presentation/Transform.h"

namespace office {
namespace {

pugi::xml_node appendFrame(pugi::xml_node tree, const EmuRect& box) {
    const std::uint32_t id = nextShapeId(tree);
    pugi::xml_node frame =
        appendShapeElement(tree, "p:graphicFrame", id, "Object " + std::to_string(id - 1));
    setTransform(frame.append_child("p:xfrm"), box);
    frame.append_child("a:graphic").append_child("a:graphicData");
    return frame;
}

} // namespace

void OleObjectRegistry::add(std::string_view className, OleObjectProvider provider) {
    providers_.add(className, std::move(provider));
}

const OleObjectProvider* OleObjectRegistry::find(std::string_view className) const {
    return providers_.find(className);
}

Shape Slide::addOleObject(const OleObjectRegistry& registry, std::string_view className,
                          const PointRect& box) {
    const OleObjectProvider* provider = registry.find(className);
    if (!provider)
        throw PresentationError("Cannot insert an object of class \"" + std::string(className) +
                                "\": no program for it is installed");
    const EmuRect emu = toEmu(box);
    pugi::xml_node tree = editableShapeTree();
    const pugi::xml_node frame = appendFrame(tree, emu);
    try {
        (*provider)(OleObjectRequest{*this, frame, className});
    } catch (...) {
        tree.remove_child(frame);
        throw;
    }
    return Shape(frame, part_);
}

} // namespace office
