/*
 * Checks how office::resolvedChildren settles mc:AlternateContent inside a slide shape tree built
 * by fixture::inSpTree. The tests cover which branch is chosen, and check that the chosen branch's
 * elements stand in the wrapper's place among their siblings. Each case names its expected pick
 * through the name attribute of the first resolved child.
 */
#include "XmlFixture.h"

#include "office/presentation/AlternateContent.h"

#include <gtest/gtest.h>

namespace {

// Gives "(none)" when nothing resolves, so a case where no branch is chosen can be told apart from
// an element with an empty name.
std::string chosenName(const std::string& alternateContent) {
    const fixture::Fragment f = fixture::inSpTree(alternateContent);
    const auto children = office::resolvedChildren(f.document->document_element());
    return children.empty() ? "(none)" : children.front().attribute("name").value();
}

TEST(AlternateContent, TakesTheFirstUnderstoodChoiceElseTheFallback) {
    struct Case {
        const char* what;
        std::string xml;
        std::string expected;
    };
    // As these cases expect, a Choice counts only if every prefix in its Requires is understood:
    // v, p and o are understood, while p14, a14 and an unbound zz are not. The first understood
    // Choice in order wins, then the Fallback, and an alternative inside the chosen branch is
    // resolved too.
    const Case cases[] = {
        {"newer namespace: fallback",
         "<mc:AlternateContent><mc:Choice Requires='p14'><p:sp name='choice'/></mc:Choice>"
         "<mc:Fallback><p:sp name='fallback'/></mc:Fallback></mc:AlternateContent>",
         "fallback"},
        {"legacy VML is understood",
         "<mc:AlternateContent><mc:Choice Requires='v'><p:sp name='choice'/></mc:Choice>"
         "<mc:Fallback><p:sp name='fallback'/></mc:Fallback></mc:AlternateContent>",
         "choice"},
        {"every required prefix must be understood",
         "<mc:AlternateContent><mc:Choice Requires='v p14'><p:sp name='choice'/></mc:Choice>"
         "<mc:Fallback><p:sp name='fallback'/></mc:Fallback></mc:AlternateContent>",
         "fallback"},
        {"second choice taken when the first is not understood",
         "<mc:AlternateContent><mc:Choice Requires='a14'><p:sp name='first'/></mc:Choice>"
         "<mc:Choice Requires='p'><p:sp name='second'/></mc:Choice></mc:AlternateContent>",
         "second"},
        {"unbound prefix is not understood",
         "<mc:AlternateContent><mc:Choice Requires='zz'><p:sp name='choice'/></mc:Choice>"
         "<mc:Fallback><p:sp name='fallback'/></mc:Fallback></mc:AlternateContent>",
         "fallback"},
        {"prefix declared on the choice itself",
         "<mc:AlternateContent><mc:Choice xmlns:o='urn:schemas-microsoft-com:office:office' "
         "Requires='o'><p:sp name='choice'/></mc:Choice></mc:AlternateContent>",
         "choice"},
        {"nothing understood and no fallback",
         "<mc:AlternateContent><mc:Choice Requires='p14'><p:sp name='choice'/></mc:Choice>"
         "</mc:AlternateContent>",
         "(none)"},
        {"nested alternatives",
         "<mc:AlternateContent><mc:Choice Requires='p14'><p:sp name='a'/></mc:Choice>"
         "<mc:Fallback><mc:AlternateContent><mc:Choice Requires='v'><p:sp name='inner'/>"
         "</mc:Choice></mc:AlternateContent></mc:Fallback></mc:AlternateContent>",
         "inner"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(chosenName(c.xml), c.expected) << c.what;
}

// The Fallback's two shapes replace the wrapper in place between 1 and 4, and the skipped Choice's
// x is absent, so the names join to 1234.
TEST(AlternateContent, ChildrenKeepTheirOrderAroundAlternatives) {
    const fixture::Fragment f = fixture::inSpTree(
        "<p:sp name='1'/><mc:AlternateContent><mc:Choice Requires='p14'><p:sp name='x'/>"
        "</mc:Choice><mc:Fallback><p:sp name='2'/><p:sp name='3'/></mc:Fallback>"
        "</mc:AlternateContent><p:sp name='4'/>");
    std::string names;
    for (pugi::xml_node n : office::resolvedChildren(f.document->document_element()))
        names += n.attribute("name").value();
    EXPECT_EQ(names, "1234");
}

} // namespace
