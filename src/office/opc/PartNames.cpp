/*
 * Plain string functions over part names, with no state and no file access. Names are split into
 * '/'-separated segments, and case is folded only for ASCII letters. `Package` and `Part` use them
 * to compare names, to find relationships parts, and to turn relationship targets into part names
 * and back.
 */
#include "office/opc/PartNames.h"

#include "base/AsciiCase.h"

#include <algorithm>
#include <vector>

namespace office::opc {

namespace {

// Returns -1 for a non-hex digit, so `partKey` keeps the '%' as a literal character.
int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    c = base::lowerAscii(c);
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Every separator ends a segment, so empty segments are kept: "a//b/" gives "a", "", "b", "". An
// empty path gives one empty segment.
std::vector<std::string_view> splitSegments(std::string_view path, std::string_view separators) {
    std::vector<std::string_view> segments;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find_first_of(separators, start), path.size());
        segments.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return segments;
}

std::string joinSegments(const std::vector<std::string_view>& segments) {
    std::string joined;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        if (i > 0)
            joined += '/';
        joined += segments[i];
    }
    return joined;
}

// The folder part of a name, with its trailing slash ("ppt/slides/" for "ppt/slides/slide1.xml").
std::string_view folderOf(std::string_view partName) {
    const std::size_t slash = partName.rfind('/');
    // A name without a slash lies at the package root and has an empty folder.
    return slash == std::string_view::npos ? std::string_view{} : partName.substr(0, slash + 1);
}

std::string_view withoutLeadingSlash(std::string_view name) {
    return !name.empty() && name.front() == '/' ? name.substr(1) : name;
}

constexpr std::string_view kRelsFolder = "_rels/";
constexpr std::string_view kRelsExtension = ".rels";

} // namespace

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return base::lowerAscii(x) == base::lowerAscii(y);
           });
}

std::string partKey(std::string_view name) {
    name = withoutLeadingSlash(name);
    std::string key;
    key.reserve(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        // A '%' with fewer than two characters after it, or followed by non-hex digits, stays
        // literal. The decoded character is lowered as well, so "Slide%31.XML" and "slide1.xml"
        // share the key "slide1.xml".
        if (name[i] == '%' && i + 2 < name.size()) {
            const int high = hexValue(name[i + 1]);
            const int low = hexValue(name[i + 2]);
            if (high >= 0 && low >= 0) {
                key += base::lowerAscii(static_cast<char>(high * 16 + low));
                i += 2;
                continue;
            }
        }
        key += base::lowerAscii(name[i]);
    }
    return key;
}

bool escapesPackage(std::string_view entryName) {
    // An empty name counts as escaping, as does any name whose second character is ':'.
    if (entryName.empty() || entryName.front() == '/' || entryName.front() == '\\')
        return true;
    if (entryName.size() >= 2 && entryName[1] == ':')
        return true;
    const auto segments = splitSegments(entryName, "/\\");
    // Splitting on both separators also catches ".." between backslashes, as in "a\\..\\b".
    return std::find(segments.begin(), segments.end(), "..") != segments.end();
}

bool isFolderEntry(std::string_view entryName) {
    return !entryName.empty() && entryName.back() == '/';
}

std::string_view extensionOf(std::string_view partName) {
    // The dot is searched only in the last segment, so "ppt.d/file" has no extension and "a/.rels"
    // has "rels".
    const std::string_view file = partName.substr(folderOf(partName).size());
    const std::size_t dot = file.rfind('.');
    return dot == std::string_view::npos ? std::string_view{} : file.substr(dot + 1);
}

std::string relationshipsPartName(std::string_view sourcePartName) {
    const std::string_view folder = folderOf(sourcePartName);
    const std::string_view file = sourcePartName.substr(folder.size());
    // For the package itself, both the folder and the file are empty, which gives "_rels/.rels".
    return std::string(folder) + std::string(kRelsFolder) + std::string(file) +
           std::string(kRelsExtension);
}

std::optional<std::string> sourceOfRelationshipsPart(std::string_view entryName) {
    const std::string_view folder = folderOf(entryName);
    const std::string_view file = entryName.substr(folder.size());
    if (folder.size() < kRelsFolder.size() || file.size() < kRelsExtension.size())
        return std::nullopt;
    const std::string_view relsFolder = folder.substr(folder.size() - kRelsFolder.size());
    const std::string_view extension = file.substr(file.size() - kRelsExtension.size());
    const std::string_view parent = folder.substr(0, folder.size() - kRelsFolder.size());
    // The match is case-insensitive, and the text before "_rels/" must be empty or end in '/', so
    // "x_rels/a.rels" is refused. "ppt/slides/_rels/slide1.xml.rels" gives
    // "ppt/slides/slide1.xml", and "_rels/.rels" gives "" for the package.
    if (!equalsIgnoreCase(relsFolder, kRelsFolder) ||
        !equalsIgnoreCase(extension, kRelsExtension) || (!parent.empty() && parent.back() != '/'))
        return std::nullopt;
    return std::string(parent) + std::string(file.substr(0, file.size() - kRelsExtension.size()));
}

std::string resolveTarget(std::string_view sourcePartName, std::string_view target) {
    const std::string combined = !target.empty() && target.front() == '/'
                                     ? std::string(target.substr(1))
                                     : std::string(folderOf(sourcePartName)) + std::string(target);
    std::vector<std::string_view> resolved;
    // Example: "../media/image1.png" from "ppt/slides/slide1.xml" combines to
    // "ppt/slides/../media/image1.png" and resolves to "ppt/media/image1.png". Empty and "."
    // segments are skipped, so "a//b" becomes "a/b", and the result never has a leading slash.
    for (const std::string_view segment : splitSegments(combined, "/")) {
        if (segment == "..") {
            if (!resolved.empty())
                resolved.pop_back();
        } else if (segment != "." && !segment.empty()) {
            resolved.push_back(segment);
        }
    }
    return joinSegments(resolved);
}

std::string relativeTarget(std::string_view sourcePartName, std::string_view targetPartName) {
    targetPartName = withoutLeadingSlash(targetPartName);
    const std::string_view sourceFolder = folderOf(sourcePartName);
    std::vector<std::string_view> from;
    if (!sourceFolder.empty())
        from = splitSegments(sourceFolder.substr(0, sourceFolder.size() - 1), "/");
    const auto to = splitSegments(targetPartName, "/");
    std::size_t common = 0;
    // `common + 1 < to.size()` always keeps the file name of the target. Segments compare
    // case-sensitively. Example: from "ppt/slides/slide1.xml" to "ppt/media/image1.png", only
    // "ppt" is shared, so the result is one "../" and then "media/image1.png".
    while (common < from.size() && common + 1 < to.size() && from[common] == to[common])
        ++common;
    std::string relative;
    for (std::size_t i = common; i < from.size(); ++i)
        relative += "../";
    relative += joinSegments({to.begin() + static_cast<std::ptrdiff_t>(common), to.end()});
    return relative;
}

} // namespace office::opc
