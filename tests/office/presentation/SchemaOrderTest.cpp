/*
 * Checks that insertChild places a new element among its siblings by the schema's child order for
 * that parent: after the elements that must precede it and before the first that must follow. The
 * fragment's root is the parent, and when the parent has no known order the child is appended.
 * childNames ends every name with a space, and the expected strings include that trailing space.
 */
#include "XmlFixture.h"

#include "office/presentation/SchemaOrder.h"

#include <gtest/gtest.h>

namespace {

std::string childNames(pugi::xml_node parent) {
    std::string names;
    for (pugi::xml_node child : parent.children())
        names += std::string(child.name()) + " ";
    return names;
}

TEST(SchemaOrder, NewChildrenGoBeforeTheirSuccessors) {
    struct Case {
        const char* what;
        std::string parent;
        const char* child;
        std::string expected;
    };
    const Case cases[] = {
        {"fill after geometry, before line and extLst",
         "<p:spPr><a:xfrm/><a:prstGeom/><a:ln/><a:extLst/></p:spPr>", "a:solidFill",
         "a:xfrm a:prstGeom a:solidFill a:ln a:extLst "},
        {"shape before the tree's extLst",
         "<p:spTree><p:nvGrpSpPr/><p:grpSpPr/><p:sp/><p:extLst/></p:spTree>", "p:pic",
         "p:nvGrpSpPr p:grpSpPr p:sp p:pic p:extLst "},
        {"slide list before the slide size",
         "<p:presentation><p:sldMasterIdLst/><p:sldSz/><p:notesSz/></p:presentation>", "p:sldIdLst",
         "p:sldMasterIdLst p:sldIdLst p:sldSz p:notesSz "},
        {"style before text body", "<p:sp><p:nvSpPr/><p:spPr/><p:txBody/></p:sp>", "p:style",
         "p:nvSpPr p:spPr p:style p:txBody "},
        {"run properties first", "<a:r><a:t/></a:r>", "a:rPr", "a:rPr a:t "},
        {"unknown parent appends", "<x:y xmlns:x='u'><x:z/></x:y>", "x:w", "x:z x:w "},
    };
    for (const Case& c : cases) {
        const fixture::Fragment f = fixture::inSpTree(c.parent);
        // Each case inserts one child into a freshly parsed fragment, so no case affects another.
        office::xml::insertChild(f.node(), c.child);
        EXPECT_EQ(childNames(f.node()), c.expected) << c.what;
    }
}

} // namespace
