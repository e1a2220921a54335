/*
 * Tells which of the slide's layout and master parts holds a node by comparing XML document roots.
 */
#include "office/view/render/RenderContext.h"

#include "office/presentation/PartLinks.h"

namespace office::render {

Part* RenderContext::partOf(pugi::xml_node node) const {
    const pugi::xml_node root = node.root();
    for (Part* part : {layoutPart, masterPart}) {
        if (part && xmlRootOf(part).root() == root)
            return part;
    }
    return nullptr;
}

} // namespace office::render
