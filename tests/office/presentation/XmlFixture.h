#pragma once

// Inline XML fixtures: a fragment is wrapped in an element that declares the usual prefixes.

#include <pugixml.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace fixture {

inline constexpr const char* kNamespaces =
    R"( xmlns:p="http://schemas.openxmlformats.org/presentationml/2006/main")"
    R"( xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main")"
    R"( xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships")"
    R"( xmlns:mc="http://schemas.openxmlformats.org/markup-compatibility/2006")"
    R"( xmlns:v="urn:schemas-microsoft-com:vml")"
    R"( xmlns:p14="http://schemas.microsoft.com/office/powerpoint/2010/main")"
    R"( xmlns:a14="http://schemas.microsoft.com/office/drawing/2010/main")";

struct Fragment {
    std::unique_ptr<pugi::xml_document> document = std::make_unique<pugi::xml_document>();
    // The first element of the fragment.
    pugi::xml_node node() const { return document->document_element().first_child(); }
};

// Parses `xml` inside <p:spTree> with the usual namespace declarations.
inline Fragment inSpTree(const std::string& xml) {
    Fragment fragment;
    const std::string text = std::string("<p:spTree") + kNamespaces + ">" + xml + "</p:spTree>";
    const pugi::xml_parse_result result =
        fragment.document->load_string(text.c_str(), pugi::parse_default | pugi::parse_ws_pcdata);
    EXPECT_TRUE(result) << result.description() << " in " << xml;
    return fragment;
}

} // namespace fixture
