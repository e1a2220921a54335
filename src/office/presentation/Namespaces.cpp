/*
 * Classifies namespace URIs and relationship types as transitional or strict, and builds full
 * relationship types from a kind name and the base of one vocabulary.
 */
#include "office/presentation/Namespaces.h"

#include "office/opc/Package.h"

namespace office {
namespace {

constexpr std::string_view kTransitionalBase =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
constexpr std::string_view kStrictBase = "http://purl.oclc.org/ooxml/officeDocument/relationships/";

// The length check makes the type exactly base followed by kind. So ".../relationships/slide" is
// of kind "slide", but ".../relationships/slideLayout" is not, because it is longer.
bool hasBaseAndKind(std::string_view type, std::string_view base, std::string_view kind) {
    return type.size() == base.size() + kind.size() && type.starts_with(base) &&
           type.ends_with(kind);
}

} // namespace

bool ns::isPresentationML(std::string_view uri) {
    return uri == presentationML || uri == strictPresentationML;
}

bool ns::isShapeTreeML(std::string_view uri) {
    return isPresentationML(uri) || uri == diagramDrawing || uri == chartDrawing ||
           uri == strictChartDrawing;
}

bool ns::isDrawingML(std::string_view uri) {
    return uri == drawingML || uri == strictDrawingML;
}

bool ns::isRelationships(std::string_view uri) {
    return uri == relationships || uri == strictRelationships;
}

bool reltype::isOfKind(std::string_view type, std::string_view kind) {
    return hasBaseAndKind(type, kTransitionalBase, kind) || hasBaseAndKind(type, kStrictBase, kind);
}

std::string reltype::typeOf(std::string_view kind, bool strict) {
    return std::string(strict ? kStrictBase : kTransitionalBase) + std::string(kind);
}

// Strict is chosen as soon as any one of the relationships of `like` has the strict base.
// Otherwise transitional is used, including when `like` has no relationships.
std::string reltype::typeFor(const Part& like, std::string_view kind) {
    for (const Relationship& relationship : like.relationships()) {
        if (relationship.type.starts_with(kStrictBase))
            return typeOf(kind, true);
    }
    return typeOf(kind, false);
}

} // namespace office
