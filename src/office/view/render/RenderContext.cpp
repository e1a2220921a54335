#include "office/view/render/RenderContext.h"

#include "office/opc/Package.h"

namespace office::render {

Part* RenderContext::partOf(pugi::xml_node node) const {
    const pugi::xml_node root = node.root();
    for (Part* part : {layoutPart, masterPart}) {
        if (part && part->isXmlLoaded() && part->xml() == root)
            return part;
    }
    return nullptr;
}

} // namespace office::render
