#pragma once

// Part names and relationship targets: how OPC names compare, where relationship parts live, and
// how targets relative to a part's folder resolve.

#include <optional>
#include <string>
#include <string_view>

namespace office::opc {

// ASCII case-insensitive equality, as OPC compares part names and extensions.
bool equalsIgnoreCase(std::string_view a, std::string_view b);

// The form under which two names denote the same part: without a leading slash, percent escapes
// decoded, ASCII letters in lower case.
std::string partKey(std::string_view name);

// True for zip entry names that would escape the package when extracted: absolute paths, drive
// letters and ".." segments (backslashes count as separators here).
bool escapesPackage(std::string_view entryName);

// True for names ending in '/', which zips use for folders.
bool isFolderEntry(std::string_view entryName);

// "xml" for "ppt/slides/slide1.xml"; empty when the last segment has no dot.
std::string_view extensionOf(std::string_view partName);

// "ppt/slides/_rels/slide1.xml.rels" for "ppt/slides/slide1.xml"; "_rels/.rels" for the package
// itself (an empty source name).
std::string relationshipsPartName(std::string_view sourcePartName);

// The inverse: the part whose relationships an entry holds ("" for the package), or nothing when
// the entry is not a relationships part.
std::optional<std::string> sourceOfRelationshipsPart(std::string_view entryName);

// The part name a target refers to, from the folder of `sourcePartName` ("" for the package).
// A leading slash makes the target absolute; ".." above the package root is dropped.
std::string resolveTarget(std::string_view sourcePartName, std::string_view target);

// The relative target by which `sourcePartName` refers to `targetPartName`.
std::string relativeTarget(std::string_view sourcePartName, std::string_view targetPartName);

} // namespace office::opc
