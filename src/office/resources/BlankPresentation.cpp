/*
 * Copies the embedded blank-presentation files into owned name and byte strings once, on the first
 * call, and returns that same vector on every later call.
 */
#include "office/resources/BlankPresentation.h"

#include "office/resources/EmbeddedFiles.h"

namespace office {

const std::vector<EmbeddedPart>& blankPresentationParts() {
    static const std::vector<EmbeddedPart> parts = [] {
        std::vector<EmbeddedPart> result;
        for (const resources::EmbeddedFile& file : resources::blankPresentationFiles())
            result.push_back({std::string(file.name), std::string(file.bytes)});
        return result;
    }();
    return parts;
}

} // namespace office
