/*
 * Checks the part-name helpers against fixed tables: resolving a relationship target from its
 * source part, writing a relative target back, pairing a part with its relationships part,
 * comparison keys and extensions, and recognising zip entry names that leave the package. Table
 * rows stream their inputs on failure, so a bad row names itself. The round-trip test ties
 * relativeTarget to resolveTarget through partKey, so the two must agree on folders, case and the
 * leading slash.
 */
#include "office/opc/PartNames.h"

#include <gtest/gtest.h>

using namespace office::opc;

namespace {

// One row: the part holding the relationship (empty for the package root), the target as written,
// and the part name it must resolve to.
struct TargetCase {
    const char* source;
    const char* target;
    const char* resolved;
};

// The relative targets Office writes, and the odd ones a file may carry.
const TargetCase kTargets[] = {
    {"ppt/slides/slide1.xml", "../slideLayouts/slideLayout1.xml",
     "ppt/slideLayouts/slideLayout1.xml"},
    {"ppt/presentation.xml", "slides/slide1.xml", "ppt/slides/slide1.xml"},
    {"", "ppt/presentation.xml", "ppt/presentation.xml"},
    {"ppt/slides/slide1.xml", "/docProps/app.xml", "docProps/app.xml"},
    {"ppt/slides/slide1.xml", "./media/../image1.png", "ppt/slides/image1.png"},
    {"ppt/slides/slide1.xml", "../../../../escape.xml", "escape.xml"},
    {"ppt/slides/slide1.xml", "NULL", "ppt/slides/NULL"},
};

// A leading slash resolves from the package root and is dropped; "." and ".." collapse, and ".."
// past the root stops there, so four steps up from ppt/slides/slide1.xml give escape.xml.
TEST(PartNames, TargetsResolveFromTheSourcePartsFolder) {
    for (const TargetCase& c : kTargets)
        EXPECT_EQ(resolveTarget(c.source, c.target), c.resolved) << c.source << " -> " << c.target;
}

TEST(PartNames, RelativeTargetsResolveBackToTheirPart) {
    const struct {
        const char* source;
        const char* target;
        const char* relative;
    } cases[] = {
        {"ppt/slides/slide1.xml", "ppt/slideLayouts/slideLayout1.xml",
         "../slideLayouts/slideLayout1.xml"},
        {"ppt/presentation.xml", "ppt/slides/slide1.xml", "slides/slide1.xml"},
        {"ppt/slides/slide1.xml", "ppt/slides/slide2.xml", "slide2.xml"},
        {"ppt/slides/slide1.xml", "docProps/app.xml", "../../docProps/app.xml"},
        {"", "ppt/presentation.xml", "ppt/presentation.xml"},
        {"a/b/c.xml", "/a/bc/d.xml", "../bc/d.xml"},
    };
    for (const auto& c : cases) {
        const std::string relative = relativeTarget(c.source, c.target);
        EXPECT_EQ(relative, c.relative) << c.source << " -> " << c.target;
        EXPECT_EQ(partKey(resolveTarget(c.source, relative)), partKey(c.target));
    }
}

TEST(PartNames, RelationshipsPartsPairWithTheirSource) {
    EXPECT_EQ(relationshipsPartName("ppt/slides/slide1.xml"), "ppt/slides/_rels/slide1.xml.rels");
    EXPECT_EQ(relationshipsPartName(""), "_rels/.rels");
    EXPECT_EQ(sourceOfRelationshipsPart("ppt/slides/_rels/slide1.xml.rels"),
              "ppt/slides/slide1.xml");
    EXPECT_EQ(sourceOfRelationshipsPart("_rels/.rels"), "");
    // The _rels folder and the .rels suffix match ignoring case; a folder that only ends in _rels,
    // or a name without .rels, is not a relationships part.
    EXPECT_EQ(sourceOfRelationshipsPart("_RELS/.RELS"), "");
    EXPECT_EQ(sourceOfRelationshipsPart("ppt/_rels/noextension.rels"), "ppt/noextension");
    EXPECT_EQ(sourceOfRelationshipsPart("ppt/slides/slide1.xml"), std::nullopt);
    EXPECT_EQ(sourceOfRelationshipsPart("ppt/my_rels/x.rels"), std::nullopt);
    EXPECT_EQ(sourceOfRelationshipsPart("ppt/_rels/x.xml"), std::nullopt);
}

TEST(PartNames, NamesCompareIgnoringCaseEscapesAndLeadingSlash) {
    // Keys fold case, decode percent escapes and drop a leading slash; an incomplete escape such
    // as a trailing %2 stays as written.
    EXPECT_EQ(partKey("/PPT/Slides/Slide%201.xml"), partKey("ppt/slides/slide 1.xml"));
    EXPECT_EQ(partKey("ppt/media/image%2"), "ppt/media/image%2");
    EXPECT_NE(partKey("ppt/slides/slide1.xml"), partKey("ppt/slides/slide11.xml"));
    EXPECT_EQ(extensionOf("ppt/slides/slide1.XML"), "XML");
    EXPECT_EQ(extensionOf("ppt.d/noextension"), "");
}

TEST(PartNames, EntriesThatWouldLeaveThePackageAreRecognised) {
    for (const char* name : {"../evil.xml", "a/../../evil.xml", "/etc/passwd", "\\windows\\x",
                             "C:/x.xml", "a\\..\\..\\b", "", "ppt/.."})
        EXPECT_TRUE(escapesPackage(name)) << name;
    // Two dots inside a segment name and a trailing slash stay inside the package; only whole ".."
    // segments that climb to or past the root, absolute or drive paths, backslashes and the empty
    // name count as leaving.
    for (const char* name :
         {"ppt/slides/slide1.xml", "a/b..c/d.xml", "[Content_Types].xml", "..hidden/x.xml", "ppt/"})
        EXPECT_FALSE(escapesPackage(name)) << name;
}

} // namespace
