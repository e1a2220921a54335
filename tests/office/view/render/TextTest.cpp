// Text in shapes: where it lands in its box (insets, alignment, anchoring), autofit, what it
// inherits from the master's text styles, and bullets.

#include "SlideFixture.h"

#include "office/view/render/Fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>

#include <gtest/gtest.h>

namespace {

using namespace fixture;

// One paragraph of one run, 20 pt by default; pPr, when given, precedes the run.
std::string paragraph(const std::string& text, const std::string& pPr = "",
                      const std::string& rPr = "<a:rPr lang=\"en-US\" sz=\"2000\"/>") {
    return "<a:p>" + pPr + "<a:r>" + rPr + "<a:t>" + text + "</a:t></a:r></a:p>";
}

// The empty lstStyle adds no list styles of the shape's own, so the text keeps only what it
// inherits.
std::string body(const std::string& paragraphs, const std::string& bodyPr = "<a:bodyPr/>") {
    return bodyPr + "<a:lstStyle/>" + paragraphs;
}

class Text : public ::testing::Test {
protected:
    // Every test here measures rendered ink, so each one stops at once when Qt resolves no default
    // font family.
    void SetUp() override { ASSERT_FALSE(QFontInfo(QFont()).family().isEmpty()); }
};

TEST_F(Text, AlignmentPlacesTheLinesAgainstTheInsets) {
    struct Case {
        const char* align;
        int left, right; // where the ink may start and end (box 100..500, insets 7.2 pt)
    };
    // Left-aligned ink starts near 100 + 7.2 and right-aligned ink ends near 500 - 7.2, each
    // within 3 pixels.
    for (const Case& c : {Case{"l", 107, 140}, Case{"r", 460, 493}}) {
        SlideFixture f;
        const std::string pPr = std::string("<a:pPr algn=\"") + c.align + "\"/>";
        f.addShapes(rect(100, 100, 400, 100, kNoLine, body(paragraph("Hello", pPr))));
        const QRect ink = inkBounds(f.render());
        ASSERT_FALSE(ink.isEmpty()) << c.align;
        // Only the aligned edge is checked, because the far edge depends on how wide "Hello" is in
        // the installed font.
        if (std::string(c.align) == "l")
            EXPECT_NEAR(ink.left(), c.left, 3) << c.align;
        else
            EXPECT_NEAR(ink.right(), c.right, 3) << c.align;
        EXPECT_GE(ink.top(), 103) << c.align;
        EXPECT_LE(ink.bottom(), 140) << c.align;
    }
}

TEST_F(Text, CentredTextIsCentredBothWays) {
    SlideFixture f;
    f.addShapes(
        rect(100, 100, 400, 200, kNoLine,
             body(paragraph("Centred", "<a:pPr algn=\"ctr\"/>"), "<a:bodyPr anchor=\"ctr\"/>")));
    const QRect ink = inkBounds(f.render());
    // The box spans 100..500 by 100..300, so its centre is (300, 200); the vertical check allows 6
    // pixels rather than 3.
    EXPECT_NEAR(ink.center().x(), 300, 3);
    EXPECT_NEAR(ink.center().y(), 200, 6);
}

TEST_F(Text, LongLinesWrapInsideTheBox) {
    SlideFixture f;
    std::string words;
    for (int i = 0; i < 40; ++i)
        words += "word ";
    // Forty words cannot fit on one 200 pt line, so the ink must stay within the box less its side
    // insets (about 107..293) and wrap onto lines totalling more than 100 pt.
    f.addShapes(rect(100, 100, 200, 300, kNoLine, body(paragraph(words))));
    const QRect ink = inkBounds(f.render());
    EXPECT_GE(ink.left(), 105);
    EXPECT_LE(ink.right(), 294);
    EXPECT_GT(ink.height(), 100);
}

TEST_F(Text, NormalAutofitShrinksTextThatOverflowsAndNoAutofitLetsItOverflow) {
    std::string words;
    for (int i = 0; i < 60; ++i)
        words += "word ";
    // The same 60 words go in a 200 by 100 box each time: with normAutofit they must end by the
    // box bottom at 200, and without it they must run on past 220.
    for (const bool fit : {true, false}) {
        SlideFixture f;
        const std::string bodyPr = fit ? "<a:bodyPr><a:normAutofit/></a:bodyPr>" : "<a:bodyPr/>";
        f.addShapes(rect(100, 100, 200, 100, kNoLine, body(paragraph(words), bodyPr)));
        const QRect ink = inkBounds(f.render());
        if (fit)
            EXPECT_LE(ink.bottom(), 200);
        else
            EXPECT_GT(ink.bottom(), 220);
    }
}

TEST_F(Text, StoredAutofitValuesAreDrawnAsStoredAndNotShrunkFurther) {
    // Sixty words at 20 pt overflow a 200 x 100 box even at 90 %; the stored scale wins over
    // our own shrinking, so they still overflow, at the size their author saw.
    std::string words;
    for (int i = 0; i < 60; ++i)
        words += "word ";
    struct Case {
        const char* autofit;
        int lowest, highest; // where the ink may end
    };
    // The second case combines a font scale with a line-spacing cut, so it may end a little
    // higher, above 220 rather than 230; the upper bound of 600 rejects text that runs far beyond
    // any of them.
    const Case cases[] = {
        {"<a:normAutofit fontScale=\"90000\"/>", 230, 600},
        {"<a:normAutofit fontScale=\"90000\" lnSpcReduction=\"10000\"/>", 220, 600},
        {"<a:normAutofit lnSpcReduction=\"20000\"/>", 230, 600},
    };
    for (const Case& c : cases) {
        SlideFixture f;
        const std::string bodyPr = std::string("<a:bodyPr>") + c.autofit + "</a:bodyPr>";
        f.addShapes(rect(100, 100, 200, 100, kNoLine, body(paragraph(words), bodyPr)));
        const QRect ink = inkBounds(f.render());
        EXPECT_GT(ink.bottom(), c.lowest) << c.autofit;
        EXPECT_LT(ink.bottom(), c.highest) << c.autofit;
    }
}

TEST_F(Text, AStoredFontScaleSetsTheSizeOfTheText) {
    const auto inkHeight = [](const std::string& autofit) {
        SlideFixture f;
        // The text is 80 pt capitals of a single letter in a 600 by 300 box, so the ink height
        // follows the font size and not the mix of letters.
        f.addShapes(rect(100, 100, 600, 300, kNoLine,
                         body(paragraph("HHHH", "", "<a:rPr lang=\"en-US\" sz=\"8000\"/>"),
                              "<a:bodyPr>" + autofit + "</a:bodyPr>")));
        return inkBounds(f.render()).height();
    };
    const int full = inkHeight("<a:normAutofit/>");
    const int half = inkHeight("<a:normAutofit fontScale=\"50000\"/>");
    ASSERT_GT(full, 40);
    // A stored fontScale of 50000 is half, so the ink should be half as tall as in the unscaled
    // case, within 3 pixels.
    EXPECT_NEAR(half, full / 2.0, 3);
}

TEST_F(Text, ShapeAutofitGivesTheShapeTheHeightOfItsText) {
    std::string words;
    for (int i = 0; i < 40; ++i)
        words += "word ";
    struct Case {
        std::string text;
        int writtenHeight;
        int lowest, highest; // where the fill may end
    };
    // The long text in a 50 pt box must push the fill past 200, and "Short" in a 200 pt box must
    // shrink it to end between 110 and 150; in both cases the top stays at 100.
    for (const Case& c : {Case{words, 50, 200, 540}, Case{"Short", 200, 110, 150}}) {
        SlideFixture f;
        f.addShapes(rect(100, 100, 200, c.writtenHeight, solid("FF0000") + kNoLine,
                         body(paragraph(c.text), "<a:bodyPr><a:spAutoFit/></a:bodyPr>")));
        const QRect red = boundsOf(f.render(), QColor(255, 0, 0));
        EXPECT_EQ(red.top(), 100) << c.writtenHeight;
        EXPECT_GT(red.bottom(), c.lowest) << c.writtenHeight;
        EXPECT_LT(red.bottom(), c.highest) << c.writtenHeight;
    }
}

TEST_F(Text, RunsInheritFromTheMastersTextStylesUnlessTheyOverride) {
    struct Case {
        const char* listStyle;
        const char* rPr;
        QColor expected;
    };
    const Case cases[] = {
        {"<a:lstStyle/>", "<a:rPr lang=\"en-US\"/>", QColor(255, 0, 0)},
        {"<a:lstStyle><a:lvl1pPr><a:defRPr><a:solidFill><a:srgbClr val=\"00A000\"/>"
         "</a:solidFill></a:defRPr></a:lvl1pPr></a:lstStyle>",
         "<a:rPr lang=\"en-US\"/>", QColor(0, 160, 0)},
        {"<a:lstStyle/>",
         "<a:rPr lang=\"en-US\"><a:solidFill><a:srgbClr val=\"0000FF\"/></a:solidFill></a:rPr>",
         QColor(0, 0, 255)},
    };
    for (const Case& c : cases) {
        SlideFixture f;
        pugi::xml_node titleStyle = f.slide.layout()
                                        .master()
                                        .part()
                                        .xml()
                                        .document_element()
                                        .child("p:txStyles")
                                        .child("p:titleStyle");
        ASSERT_TRUE(titleStyle);
        // The master's title style is emptied and given a single level-1 default of 60 pt bold
        // red, so every case inherits from that alone.
        titleStyle.remove_children();
        appendXml(titleStyle, "<a:lvl1pPr><a:defRPr sz=\"6000\" b=\"1\"><a:solidFill>"
                              "<a:srgbClr val=\"FF0000\"/></a:solidFill></a:defRPr></a:lvl1pPr>");
        // This is a title placeholder, so its text takes the master's title style, and none of the
        // runs sets sz.
        f.addShapes(std::string(R"(<p:sp><p:nvSpPr><p:cNvPr id="2" name="Title"/><p:cNvSpPr/>)"
                                R"(<p:nvPr><p:ph type="title"/></p:nvPr></p:nvSpPr><p:spPr>)"
                                R"(<a:xfrm><a:off x="1270000" y="1270000"/>)"
                                R"(<a:ext cx="7620000" cy="2540000"/></a:xfrm></p:spPr>)"
                                R"(<p:txBody><a:bodyPr/>)") +
                    c.listStyle + "<a:p><a:r>" + c.rPr +
                    "<a:t>IIIIIIII</a:t></a:r></a:p></p:txBody></p:sp>");
        // Colour is matched within 30 per channel rather than the default 8.
        const QRect colored = boundsOf(f.render(), c.expected, 30);
        EXPECT_GT(colored.width(), 50) << c.rPr;
        EXPECT_GT(colored.height(), 30) << c.rPr; // the master's 60 pt size is inherited
    }
}

TEST(Bullets, NumbersAndSymbolCharactersAreShownAsTheOfficeSuiteShowsThem) {
    using office::render::Bullet;
    struct Case {
        Bullet::Kind kind;
        const char* scheme;
        const char* character;
        const char* typeface;
        int number;
        QString expected;
    };
    // Automatic numbers follow the scheme: 14 in upper-case roman is XIV, and 28 in lower-case
    // letters runs past z at 26, doubles to aa at 27 and gives bb. Character bullets are mapped
    // through a table per symbol typeface, the lowercase typeface entry shows names match
    // regardless of case, and a typeface without a table keeps its character.
    const Case cases[] = {
        {Bullet::Kind::AutoNumber, "arabicPeriod", "", "", 3, "3."},
        {Bullet::Kind::AutoNumber, "arabicParenR", "", "", 12, "12)"},
        {Bullet::Kind::AutoNumber, "romanUcPeriod", "", "", 14, "XIV."},
        {Bullet::Kind::AutoNumber, "romanLcParenBoth", "", "", 9, "(ix)"},
        {Bullet::Kind::AutoNumber, "alphaLcParenR", "", "", 28, "bb)"},
        {Bullet::Kind::AutoNumber, "alphaUcPeriod", "", "", 1, "A."},
        {Bullet::Kind::Character, "", "\xE2\x80\xA2", "Arial", 1, QString(QChar(0x2022))},
        {Bullet::Kind::Character, "", "\xC2\xA7", "Wingdings", 1, QString(QChar(0x25AA))},
        {Bullet::Kind::Character, "", "\xEF\x82\xA7", "Wingdings", 1, QString(QChar(0x25AA))},
        {Bullet::Kind::Character, "", "\xC2\xB7", "Symbol", 1, QString(QChar(0x2022))},
        // Each symbol font has its own table; the same code is a different symbol in each.
        {Bullet::Kind::Character, "", "u", "Wingdings", 1, QString(QChar(0x25C6))},
        {Bullet::Kind::Character, "", "u", "Wingdings 3", 1, QString(QChar(0x25B6))},
        {Bullet::Kind::Character, "", "\xEF\x81\xB5", "wingdings 3", 1, QString(QChar(0x25B6))},
        {Bullet::Kind::Character, "", "P", "Wingdings 2", 1, QString(QChar(0x2713))},
        {Bullet::Kind::Character, "", "\xC3\xBC", "Wingdings", 1, QString(QChar(0x2714))},
        {Bullet::Kind::Character, "", "\xC3\xA0", "Wingdings", 1, QString(QChar(0x2192))},
        {Bullet::Kind::Character, "", "4", "Webdings", 1, QString(QChar(0x25B6))},
        {Bullet::Kind::Character, "", "a", "Symbol", 1, QString(QChar(0x03B1))},
        {Bullet::Kind::Character, "", "3", "Symbol", 1, "3"},
        {Bullet::Kind::Character, "", "4", "Monotype Sorts", 1, QString(QChar(0x2714))},
        {Bullet::Kind::Character, "", "C", "Wingdings", 1, QString::fromUcs4(U"\U0001F44D")},
        // A code no table knows shows as a plain bullet, not as the letter.
        {Bullet::Kind::Character, "", "!", "Wingdings 3", 1, QString(QChar(0x2022))},
        {Bullet::Kind::Character, "", "u", "Arial", 1, "u"},
        {Bullet::Kind::None, "", "", "", 1, QString()},
    };
    // Each case fills only the Bullet fields it names, and the number is passed separately;
    // Kind::None must give an empty string, and one expected symbol lies beyond 16 bits, so it is
    // built from UCS-4.
    for (const Case& c : cases) {
        Bullet bullet;
        bullet.kind = c.kind;
        bullet.scheme = c.scheme;
        bullet.character = QString::fromUtf8(c.character);
        bullet.typeface = QString::fromUtf8(c.typeface);
        EXPECT_EQ(office::render::bulletText(bullet, c.number), c.expected)
            << c.scheme << c.typeface;
    }
}

TEST(Fonts, OfficeFontsAreDrawnWithTheFreeFontsOfTheSameMetrics) {
    struct Case {
        const char* face;
        const char* drawnWith;
    };
    const Case cases[] = {
        {"Calibri", "Carlito"},       {"calibri light", "Carlito"},
        {"Cambria", "Caladea"},       {"Times New Roman", "Liberation Serif"},
        {"Arial", "Liberation Sans"}, {"MS PGothic", "Noto Sans CJK JP"},
    };
    int checked = 0;
    for (const Case& c : cases) {
        if (!QFontDatabase::hasFamily(QString::fromLatin1(c.drawnWith)))
            continue; // scripts/setup.sh installs it; this machine has not been set up
        office::render::RunStyle run;
        run.latin = QString::fromLatin1(c.face);
        // runFont resolves the run's latin face at 18 pt, and QFontInfo reports the family Qt
        // actually matched, which must be the metric-compatible substitute.
        const QFont font = office::render::runFont(run, 18);
        EXPECT_EQ(QFontInfo(font).family(), QString::fromLatin1(c.drawnWith)) << c.face;
        ++checked;
    }
    // Cases whose substitute is missing are skipped one by one; the whole test is skipped, not
    // passed, only when none could be checked.
    if (checked == 0)
        GTEST_SKIP() << "none of the metric-compatible fonts is installed";
}

TEST_F(Text, AutomaticNumbersCountOnPastADeeperLevel) {
    // The third paragraph shows "2." when the count goes on past the inner level: the same as
    // a list that says it starts there at 2, unlike one that starts at 3.
    const auto render = [](const std::string& thirdStart) {
        // Both outer paragraphs use arabic numbers at the same margin, and the inner paragraph is
        // level 1 with letters, so the third paragraph's number depends on whether the count
        // survives it.
        const std::string numbered = "<a:pPr marL=\"342900\" indent=\"-342900\">"
                                     "<a:buAutoNum type=\"arabicPeriod\"/></a:pPr>";
        const std::string deeper = "<a:pPr lvl=\"1\" marL=\"685800\" indent=\"-342900\">"
                                   "<a:buAutoNum type=\"alphaLcPeriod\"/></a:pPr>";
        const std::string third = "<a:pPr marL=\"342900\" indent=\"-342900\">"
                                  "<a:buAutoNum type=\"arabicPeriod\"" +
                                  thirdStart + "/></a:pPr>";
        SlideFixture f;
        f.addShapes(rect(100, 100, 500, 300, kNoLine,
                         body(paragraph("First", numbered) + paragraph("Inner", deeper) +
                              paragraph("Second", third))));
        return f.render();
    };
    const QImage counted = render("");
    // Whole images are compared: identical output with startAt 2 and different output with startAt
    // 3 pin the third number to 2 without reading any text.
    EXPECT_EQ(counted, render(" startAt=\"2\""));
    EXPECT_NE(counted, render(" startAt=\"3\""));
}

} // namespace
