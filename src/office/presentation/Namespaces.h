#pragma once

// Namespace URIs, relationship types and content types of PresentationML packages, in both
// vocabularies the standard defines: the transitional one that office programs write by default
// and the strict one.
//
// Elements are addressed by their conventional qualified names ("p:sp", "a:xfrm"), as every
// office program writes them; the document checks on opening that the presentation part uses
// those prefixes.

#include <string>
#include <string_view>

namespace office {
class Part;
}

namespace office::ns {

inline constexpr std::string_view presentationML =
    "http://schemas.openxmlformats.org/presentationml/2006/main";
inline constexpr std::string_view drawingML =
    "http://schemas.openxmlformats.org/drawingml/2006/main";
inline constexpr std::string_view relationships =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
inline constexpr std::string_view strictPresentationML =
    "http://purl.oclc.org/ooxml/presentationml/main";
inline constexpr std::string_view strictDrawingML = "http://purl.oclc.org/ooxml/drawingml/main";
inline constexpr std::string_view strictRelationships =
    "http://purl.oclc.org/ooxml/officeDocument/relationships";
inline constexpr std::string_view vml = "urn:schemas-microsoft-com:vml";
inline constexpr std::string_view office = "urn:schemas-microsoft-com:office:office";
inline constexpr std::string_view excel = "urn:schemas-microsoft-com:office:excel";

inline constexpr std::string_view diagramDrawing =
    "http://schemas.microsoft.com/office/drawing/2008/diagram";
inline constexpr std::string_view chartDrawing =
    "http://schemas.openxmlformats.org/drawingml/2006/chartDrawing";
inline constexpr std::string_view strictChartDrawing =
    "http://purl.oclc.org/ooxml/drawingml/chartDrawing";

bool isPresentationML(std::string_view uri);
// The vocabularies whose shape trees share the structure of a slide's (nvSpPr, spPr, txBody):
// PresentationML, the drawings saved with diagrams and the drawings on charts.
bool isShapeTreeML(std::string_view uri);
bool isDrawingML(std::string_view uri);
bool isRelationships(std::string_view uri);

} // namespace office::ns

// Relationship types are named here by their last segment ("slide", "image"); the full type is
// that segment after the transitional or the strict base.
namespace office::reltype {

inline constexpr std::string_view officeDocument = "officeDocument";
inline constexpr std::string_view slide = "slide";
inline constexpr std::string_view notesSlide = "notesSlide";
inline constexpr std::string_view slideLayout = "slideLayout";
inline constexpr std::string_view slideMaster = "slideMaster";
inline constexpr std::string_view theme = "theme";
inline constexpr std::string_view image = "image";

// True when `type` is the relationship type `kind` of either vocabulary.
bool isOfKind(std::string_view type, std::string_view kind);

// The full type of `kind` in the vocabulary that `like` already uses for its relationships
// (transitional when it has none).
std::string typeFor(const Part& like, std::string_view kind);

// The full type of `kind` in the transitional or the strict vocabulary.
std::string typeOf(std::string_view kind, bool strict);

} // namespace office::reltype

namespace office::contenttype {

inline constexpr const char* slide =
    "application/vnd.openxmlformats-officedocument.presentationml.slide+xml";

} // namespace office::contenttype
