/*
 * Checks how office::textOf joins the text of a shape body: textOfBody wraps paragraphs in a
 * p:txBody inside a p:spTree and reads that body back.
 */
#include "XmlFixture.h"

#include "office/presentation/Text.h"

#include <gtest/gtest.h>

namespace {

std::string textOfBody(const std::string& paragraphs) {
    const fixture::Fragment f =
        fixture::inSpTree("<p:txBody><a:bodyPr/><a:lstStyle/>" + paragraphs + "</p:txBody>");
    return office::textOf(f.node());
}

TEST(Text, JoinsAsTheOfficeSuiteReportsIt) {
    struct Case {
        const char* what;
        std::string paragraphs;
        std::string expected;
    };
    // Paragraphs are joined by \r and a:br becomes \v, so the paragraphs a, empty and b give
    // "a\r\rb". The single space survives because the fixture parses with parse_ws_pcdata. For
    // math only the fallback run is read.
    const Case cases[] = {
        {"one empty paragraph", "<a:p><a:endParaRPr/></a:p>", ""},
        {"runs of a paragraph",
         "<a:p><a:r><a:t>Hello</a:t></a:r><a:r><a:t> world</a:t></a:r></a:p>", "Hello world"},
        {"paragraphs", "<a:p><a:r><a:t>a</a:t></a:r></a:p><a:p/><a:p><a:r><a:t>b</a:t></a:r></a:p>",
         "a\r\rb"},
        {"line break",
         "<a:p><a:r><a:t>a</a:t></a:r><a:br><a:rPr/></a:br><a:r><a:t>b</a:t></a:r></a:p>", "a\vb"},
        {"field", "<a:p><a:fld id='{1}' type='slidenum'><a:rPr/><a:t>7</a:t></a:fld></a:p>", "7"},
        {"a single space is text", "<a:p><a:r><a:t> </a:t></a:r></a:p>", " "},
        {"math with a fallback run",
         "<a:p><mc:AlternateContent><mc:Choice Requires='a14'><a14:m>x</a14:m></mc:Choice>"
         "<mc:Fallback><a:r><a:t>x²</a:t></a:r></mc:Fallback></mc:AlternateContent></a:p>",
         "x²"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(textOfBody(c.paragraphs), c.expected) << c.what;
}

TEST(Text, NoBodyHasNoText) {
    EXPECT_EQ(office::textOf(pugi::xml_node()), "");
}

} // namespace
