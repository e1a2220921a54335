#pragma once

// Parsing and writing the XML of parts so that a round trip keeps what the engine does not model:
// whitespace-only text (a run of one space is text), the declaration, comments and processing
// instructions; output is unindented and in the part's own encoding (Latin-1 parts become UTF-8,
// since Latin-1 cannot hold every character a caller may add).

#include <pugixml.hpp>

#include <cstdint>
#include <string>
#include <string_view>

namespace office::opc {

// Parses `text` into `document` and returns the encoding it was written in. Malformed XML, or
// elements nested deeper than `maxDepth`, raise a PackageError that begins with `what` (which
// names the part and the package).
pugi::xml_encoding parsePartXml(pugi::xml_document& document, std::string_view text,
                                const std::string& what, unsigned maxDepth);

// The document as bytes in `encoding`, with no indentation added; a byte order mark only where
// the encoding needs one (UTF-16 and UTF-32).
std::string serializePartXml(const pugi::xml_document& document,
                             pugi::xml_encoding encoding = pugi::encoding_utf8);

// A digest of everything `serializePartXml` writes (every node with its kind, name, value and
// attributes, in order): equal digests mean the document still reads as it did when parsed.
std::uint64_t fingerprintOf(const pugi::xml_document& document);

// A new document holding only the standard declaration of a package's XML parts.
void resetWithDeclaration(pugi::xml_document& document);

} // namespace office::opc
