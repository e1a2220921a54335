// Colours: the theme's scheme through a colour map, every kind of colour element, and the
// modifiers with the values the office suite shows for them.

#include "office/view/render/Colors.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <string>

namespace {

using office::render::ColorScheme;

// The expected values in the cases below follow from this scheme. dk1 and lt1 are system colours
// whose lastClr values give black and white.
const char* kTheme = R"(<a:theme xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main">
  <a:themeElements><a:clrScheme name="Office">
    <a:dk1><a:sysClr val="windowText" lastClr="000000"/></a:dk1>
    <a:lt1><a:sysClr val="window" lastClr="FFFFFF"/></a:lt1>
    <a:dk2><a:srgbClr val="1F497D"/></a:dk2><a:lt2><a:srgbClr val="EEECE1"/></a:lt2>
    <a:accent1><a:srgbClr val="4F81BD"/></a:accent1><a:accent2><a:srgbClr val="C0504D"/></a:accent2>
    <a:accent3><a:srgbClr val="9BBB59"/></a:accent3><a:accent4><a:srgbClr val="8064A2"/></a:accent4>
    <a:accent5><a:srgbClr val="4BACC6"/></a:accent5><a:accent6><a:srgbClr val="F79646"/></a:accent6>
    <a:hlink><a:srgbClr val="0000FF"/></a:hlink><a:folHlink><a:srgbClr val="800080"/></a:folHlink>
  </a:clrScheme></a:themeElements></a:theme>)";

// Wraps a fragment in a root that declares the a and p prefixes, so that bare fragments parse.
// first() is the fragment's own top element. A parse failure is recorded and the test goes on with
// an empty document.
struct Parsed {
    pugi::xml_document document;
    explicit Parsed(const std::string& xml) {
        const std::string text =
            "<x xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" "
            "xmlns:p=\"http://schemas.openxmlformats.org/presentationml/2006/main\">" +
            xml + "</x>";
        EXPECT_TRUE(document.load_string(text.c_str())) << xml;
    }
    pugi::xml_node first() const { return document.document_element().first_child(); }
};

// Reads the theme into a fresh scheme before any colour map has been applied.
ColorScheme officeScheme() {
    pugi::xml_document theme;
    EXPECT_TRUE(theme.load_string(kTheme));
    ColorScheme scheme;
    scheme.readTheme(theme.document_element());
    return scheme;
}

// Upper case makes "12AB9f" compare as "#12AB9F". HexRgb drops alpha, which the cases check
// separately.
QString hex(const QColor& color) {
    return color.name(QColor::HexRgb).toUpper();
}

// alpha defaults to 255, fully opaque, for every case that sets no transparency.
struct ColorCase {
    const char* xml;
    const char* expected; // #RRGGBB
    int alpha = 255;
};

TEST(Colors, ElementsAndModifiersGiveTheOfficeSuitesValues) {
    const ColorScheme scheme = officeScheme();
    // Worked values: alpha 25000 is 25 % of 255 = 63.75, which rounds to 64. A hueOff of 14400000
    // is 240 degrees, which turns red into blue; hslClr uses the same hue. satMod 0 leaves the
    // grey #808080. inv gives 255 - 128 = 127. In scrgbClr, g 10000 is 0.1 in linear light, which
    // is about 0.35 in sRGB, or 89 = 0x59. An unknown scheme name falls back to black.
    const ColorCase cases[] = {
        {R"(<a:srgbClr val="12AB9f"/>)", "#12AB9F"},
        {R"(<a:schemeClr val="accent2"/>)", "#C0504D"},
        // "Text 2, lighter 40%" and "darker 25%" of the palette.
        {R"(<a:schemeClr val="tx2"><a:lumMod val="60000"/><a:lumOff val="40000"/></a:schemeClr>)",
         "#558ED5"},
        {R"(<a:schemeClr val="accent1"><a:lumMod val="75000"/></a:schemeClr>)", "#376092"},
        // Tint and shade work in linear light: a 50 % shade of white is not mid-grey.
        {R"(<a:srgbClr val="FFFFFF"><a:shade val="50000"/></a:srgbClr>)", "#BCBCBC"},
        {R"(<a:srgbClr val="000000"><a:tint val="50000"/></a:srgbClr>)", "#BCBCBC"},
        {R"(<a:srgbClr val="FF0000"><a:alpha val="25000"/></a:srgbClr>)", "#FF0000", 64},
        {R"(<a:srgbClr val="808080"><a:inv/></a:srgbClr>)", "#7F7F7F"},
        {R"(<a:srgbClr val="FF0000"><a:satMod val="0"/></a:srgbClr>)", "#808080"},
        {R"(<a:srgbClr val="FF0000"><a:hueOff val="14400000"/></a:srgbClr>)", "#0000FF"},
        {R"(<a:prstClr val="black"/>)", "#000000"},
        {R"(<a:prstClr val="dkBlue"/>)", "#00008B"},
        {R"(<a:prstClr val="ltGray"/>)", "#D3D3D3"},
        {R"(<a:sysClr val="windowText" lastClr="1A2B3C"/>)", "#1A2B3C"},
        {R"(<a:sysClr val="window"/>)", "#FFFFFF"},
        {R"(<a:hslClr hue="14400000" sat="100000" lum="50000"/>)", "#0000FF"},
        {R"(<a:scrgbClr r="100000" g="10000" b="0"/>)", "#FF5900"},
        {R"(<a:schemeClr val="nonsense"/>)", "#000000"},
    };
    // Each case resolves its fragment's top element against the office scheme. Streaming the xml
    // names the failing case.
    for (const ColorCase& c : cases) {
        const Parsed parsed(c.xml);
        const QColor color = scheme.resolve(parsed.first());
        EXPECT_EQ(hex(color), c.expected) << c.xml;
        EXPECT_EQ(color.alpha(), c.alpha) << c.xml;
    }
}

TEST(Colors, ThemeWrittenWithIndentationIsRead) {
    // Parts keep whitespace-only text, so an indented theme has text before each colour.
    pugi::xml_document theme;
    ASSERT_TRUE(theme.load_string(
        R"(<a:theme xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main">
             <a:themeElements><a:clrScheme name="x">
               <a:accent1>
                 <a:srgbClr val="2F6FB0"/>
               </a:accent1>
             </a:clrScheme></a:themeElements></a:theme>)",
        pugi::parse_default | pugi::parse_ws_pcdata));
    ColorScheme scheme;
    scheme.readTheme(theme.document_element());
    // accent1 is found even though whitespace text comes before srgbClr inside it.
    EXPECT_EQ(hex(scheme.scheme("accent1")), "#2F6FB0");
}

TEST(Colors, ColorMapRedirectsTextAndBackgroundNames) {
    ColorScheme scheme = officeScheme();
    // Before any map, tx1 gives dk1's lastClr and bg2 gives lt2.
    EXPECT_EQ(hex(scheme.scheme("tx1")), "#000000");
    EXPECT_EQ(hex(scheme.scheme("bg2")), "#EEECE1");
    // A dark background: text becomes light, background dark; direct names stay.
    const Parsed map(R"(<p:clrMap bg1="dk1" tx1="lt1" bg2="dk2" tx2="lt2" accent1="accent1"/>)");
    // The map redirects only the text and background names to other scheme slots. The slot colours
    // themselves are untouched, as lt1 and dk2 show below.
    scheme.applyMap(map.first());
    EXPECT_EQ(hex(scheme.scheme("tx1")), "#FFFFFF");
    EXPECT_EQ(hex(scheme.scheme("bg1")), "#000000");
    EXPECT_EQ(hex(scheme.scheme("bg2")), "#1F497D");
    EXPECT_EQ(hex(scheme.scheme("lt1")), "#FFFFFF");
    EXPECT_EQ(hex(scheme.scheme("dk2")), "#1F497D");
}

TEST(Colors, PlaceholderColorIsWhatTheStyleReferenceSupplies) {
    const ColorScheme scheme = officeScheme();
    const Parsed parsed(R"(<a:schemeClr val="phClr"><a:shade val="50000"/></a:schemeClr>)");
    // phClr takes the colour passed in. White shaded 50 % gives the same #BCBCBC as the case list.
    EXPECT_EQ(hex(scheme.resolve(parsed.first(), QColor("#FFFFFF"))), "#BCBCBC");
    const Parsed holder(R"(<a:fillRef idx="1"><a:schemeClr val="accent1"/></a:fillRef>)");
    // colorIn resolves the colour held inside a style reference.
    EXPECT_EQ(hex(scheme.colorIn(holder.first()).value()), "#4F81BD");
    const Parsed empty(R"(<a:fillRef idx="1"/>)");
    // A reference with no colour child yields an empty result rather than black.
    EXPECT_FALSE(scheme.colorIn(empty.first()));
}

} // namespace
