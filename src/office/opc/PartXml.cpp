#include "office/opc/PartXml.h"

#include "office/opc/Package.h"

#include <cstring>
#include <string_view>

namespace office::opc {

namespace {

constexpr unsigned kParseFlags = pugi::parse_default | pugi::parse_ws_pcdata |
                                 pugi::parse_declaration | pugi::parse_comments | pugi::parse_pi;

// pugixml's parser, printer and copy are iterative, so any depth parses safely; the limit protects
// the code that walks parts recursively afterwards. Walks without recursion for the same reason.
bool nestsDeeperThan(const pugi::xml_document& document, unsigned maxDepth) {
    pugi::xml_node node = document.first_child();
    unsigned depth = 1;
    while (node) {
        if (node.type() == pugi::node_element && depth > maxDepth)
            return true;
        if (node.first_child()) {
            node = node.first_child();
            ++depth;
            continue;
        }
        while (node && !node.next_sibling()) {
            node = node.parent();
            --depth;
        }
        if (node)
            node = node.next_sibling();
    }
    return false;
}

struct StringWriter : pugi::xml_writer {
    std::string text;
    void write(const void* data, std::size_t size) override {
        text.append(static_cast<const char*>(data), size);
    }
};

// Latin-1 cannot hold every character a caller may add, so such a part is written back in UTF-8
// and its declaration says so; UTF-16 and UTF-32 hold everything and are kept.
pugi::xml_encoding encodingToWrite(pugi::xml_document& document, pugi::xml_encoding parsed) {
    if (parsed != pugi::encoding_latin1)
        return parsed;
    pugi::xml_node declaration = document.first_child();
    if (declaration.type() == pugi::node_declaration && declaration.attribute("encoding"))
        declaration.attribute("encoding") = "UTF-8";
    return pugi::encoding_utf8;
}

} // namespace

pugi::xml_encoding parsePartXml(pugi::xml_document& document, std::string_view text,
                                const std::string& what, unsigned maxDepth) {
    const pugi::xml_parse_result result =
        document.load_buffer(text.data(), text.size(), kParseFlags);
    if (!result)
        throw PackageError(what + " is not well-formed XML: " + result.description() +
                           " at offset " + std::to_string(result.offset) + ".");
    if (nestsDeeperThan(document, maxDepth)) {
        document.reset();
        throw PackageError(what + " nests its elements more than " + std::to_string(maxDepth) +
                           " levels deep, which no office program writes; it is refused.");
    }
    return encodingToWrite(document, result.encoding);
}

std::string serializePartXml(const pugi::xml_document& document, pugi::xml_encoding encoding) {
    StringWriter writer;
    unsigned flags = pugi::format_raw | pugi::format_no_declaration;
    if (encoding != pugi::encoding_utf8)
        flags |= pugi::format_write_bom;
    document.save(writer, "", flags, encoding);
    return std::move(writer.text);
}

void resetWithDeclaration(pugi::xml_document& document) {
    document.reset();
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    declaration.append_attribute("standalone") = "yes";
}

namespace {

// Every string goes in with its length, eight bytes to a step: the documents of a large deck hold
// hundreds of megabytes of text, and a step per byte cost a third of the time to parse them.
class Fingerprint {
public:
    void add(std::string_view text) {
        std::uint64_t hash = hash_ ^ text.size();
        std::size_t at = 0;
        for (; at + 8 <= text.size(); at += 8)
            hash = mix(hash, wordAt(text, at, 8));
        hash_ = mix(hash, wordAt(text, at, text.size() - at));
    }
    void addNode(pugi::xml_node node) {
        // A control character no name can begin with tells a node from an attribute.
        const char kind[] = {'\x01', static_cast<char>('0' + node.type())};
        add(std::string_view(kind, sizeof kind));
        add(node.name());
        add(node.value());
        for (const pugi::xml_attribute attribute : node.attributes()) {
            add(attribute.name());
            add(attribute.value());
        }
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling())
            addNode(child);
        add("\x02"); // the end of the children, so that a node moved up or down a level differs
    }
    std::uint64_t value() const { return hash_; }

private:
    static std::uint64_t wordAt(std::string_view text, std::size_t at, std::size_t length) {
        std::uint64_t word = 0;
        std::memcpy(&word, text.data() + at, length);
        return word;
    }
    static std::uint64_t mix(std::uint64_t hash, std::uint64_t word) {
        hash = (hash ^ word) * 0x9E3779B97F4A7C15ull;
        return hash ^ (hash >> 29);
    }

    std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

} // namespace

std::uint64_t fingerprintOf(const pugi::xml_document& document) {
    Fingerprint fingerprint;
    fingerprint.addNode(document);
    return fingerprint.value();
}

} // namespace office::opc
