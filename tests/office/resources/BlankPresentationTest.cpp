/*
 * Checks the parts that office::blankPresentationParts returns as a complete, minimal presentation
 * package. The suite parses every part once into xml_, keyed by part name, and records each parse
 * result in parseErrors_. The tests then read those trees through has and root. Relationships are
 * followed as a reader would: relsOf finds the .rels part of a source, related looks an id up
 * there, and resolve turns its target into a package path.
 */
#include "office/resources/BlankPresentation.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// The blank presentation by part name, with each XML part parsed as the engine parses it.
class BlankPresentation : public ::testing::Test {
protected:
    // Runs once before the suite's tests. parse_ws_pcdata keeps white-space text nodes so the
    // indentation test can see them, and parse_declaration keeps the XML declaration as a node so
    // its presence can be checked. A successful parse stores an empty string.
    static void SetUpTestSuite() {
        for (const office::EmbeddedPart& part : office::blankPresentationParts()) {
            auto& document = xml_[part.name];
            document = std::make_unique<pugi::xml_document>();
            const pugi::xml_parse_result result = document->load_buffer(
                part.bytes.data(), part.bytes.size(),
                pugi::parse_default | pugi::parse_ws_pcdata | pugi::parse_declaration);
            parseErrors_[part.name] = result ? "" : result.description();
        }
    }

    static bool has(const std::string& name) { return xml_.count(name) != 0; }
    // at throws std::out_of_range for a name the package lacks, so a missing part fails the test
    // rather than yielding a null node.
    static pugi::xml_node root(const std::string& name) {
        return xml_.at(name)->document_element();
    }

    // The part a relationship of `source` points to (package-relative, no leading slash).
    static std::string resolve(const std::string& source, const std::string& target) {
        // Example: from ppt/slideMasters/slideMaster1.xml the target
        // ../slideLayouts/slideLayout1.xml normalises to ppt/slideLayouts/slideLayout1.xml. A
        // source with no folder leaves the target unchanged.
        const std::filesystem::path folder = std::filesystem::path(source).parent_path();
        return (folder / target).lexically_normal().generic_string();
    }

    static std::string relsOf(const std::string& part) {
        const std::filesystem::path path(part);
        // Example: ppt/slideLayouts/slideLayout1.xml has its relationships in
        // ppt/slideLayouts/_rels/slideLayout1.xml.rels.
        return (path.parent_path() / "_rels" / (path.filename().string() + ".rels"))
            .generic_string();
    }

    // Target part of the relationship `id` of `source`.
    static std::string related(const std::string& source, const std::string& id) {
        // Returns an empty string when no relationship has the id, which fails whatever comparison
        // or has check follows.
        for (pugi::xml_node rel : root(relsOf(source)).children("Relationship"))
            if (id == rel.attribute("Id").value())
                return resolve(source, rel.attribute("Target").value());
        return {};
    }

    static std::vector<std::string> layoutsOfMaster() {
        std::vector<std::string> layouts;
        const std::string master = "ppt/slideMasters/slideMaster1.xml";
        // Layouts come back in the order of the master's p:sldLayoutIdLst.
        for (pugi::xml_node id : root(master).child("p:sldLayoutIdLst").children("p:sldLayoutId"))
            layouts.push_back(related(master, id.attribute("r:id").value()));
        return layouts;
    }

    // The placeholder kinds of a part's shapes, "obj" where the type is left to its default.
    static std::multiset<std::string> placeholderKinds(const std::string& part) {
        std::multiset<std::string> kinds;
        for (pugi::xml_node sp : root(part).child("p:cSld").child("p:spTree").children("p:sp")) {
            const pugi::xml_node ph = sp.child("p:nvSpPr").child("p:nvPr").child("p:ph");
            // A multiset, since a layout such as twoObj holds the same kind twice; as_string
            // supplies "obj" when the type attribute is absent.
            if (ph)
                kinds.insert(ph.attribute("type").as_string("obj"));
        }
        return kinds;
    }

    // Static, so the parsed package is built once and shared by every test of the suite.
    static inline std::map<std::string, std::unique_ptr<pugi::xml_document>> xml_;
    static inline std::map<std::string, std::string> parseErrors_;
};

TEST_F(BlankPresentation, HoldsEveryPartOfAMinimalDeckWithContentTypesFirst) {
    const std::vector<std::string> expected = {
        "[Content_Types].xml",
        "_rels/.rels",
        "docProps/app.xml",
        "docProps/core.xml",
        "ppt/presentation.xml",
        "ppt/_rels/presentation.xml.rels",
        "ppt/presProps.xml",
        "ppt/viewProps.xml",
        "ppt/tableStyles.xml",
        "ppt/theme/theme1.xml",
        "ppt/slideMasters/slideMaster1.xml",
        "ppt/slideMasters/_rels/slideMaster1.xml.rels",
    };
    for (const std::string& name : expected)
        EXPECT_TRUE(has(name)) << name;
    // Ten layouts, slideLayout1.xml to slideLayout10.xml, each with its own relationships part.
    for (int n = 1; n <= 10; ++n) {
        const std::string layout = "ppt/slideLayouts/slideLayout" + std::to_string(n) + ".xml";
        EXPECT_TRUE(has(layout)) << layout;
        EXPECT_TRUE(has(relsOf(layout))) << relsOf(layout);
    }
    // Read from blankPresentationParts itself, since xml_ is a sorted map and keeps no order of
    // the parts.
    EXPECT_EQ(office::blankPresentationParts().front().name, "[Content_Types].xml");
}

TEST_F(BlankPresentation, EveryPartIsWellFormedXmlWithoutIndentationText) {
    // parseErrors_ holds one entry per part, so every part is checked.
    for (const auto& [name, error] : parseErrors_) {
        EXPECT_EQ(error, "") << name;
        // A white-space text node between elements would be taken for content (a text run of
        // spaces, say) by a reader that keeps white space.
        struct Finder : pugi::xml_tree_walker {
            std::string found;
            // Records the parent of the first text node made only of spaces, tabs and line breaks;
            // returning false then stops the walk.
            bool for_each(pugi::xml_node& node) override {
                if (node.type() == pugi::node_pcdata &&
                    std::string(node.value()).find_first_not_of(" \t\r\n") == std::string::npos)
                    found = node.parent().name();
                return found.empty();
            }
        } finder;
        xml_.at(name)->traverse(finder);
        EXPECT_EQ(finder.found, "") << name << ": white space text inside " << finder.found;
        // The first node must be the XML declaration, which parse_declaration keeps as a node.
        EXPECT_EQ(xml_.at(name)->first_child().type(), pugi::node_declaration) << name;
    }
}

TEST_F(BlankPresentation, EveryRelationshipPointsToAPartOfThePackage) {
    for (const auto& [name, document] : xml_) {
        if (!name.ends_with(".rels"))
            continue;
        // "dir/_rels/x.xml.rels" describes "dir/x.xml"; "_rels/.rels" describes the package.
        const std::filesystem::path relsPath(name);
        // Example: ppt/_rels/presentation.xml.rels gives ppt and presentation.xml, so the source
        // is ppt/presentation.xml. For _rels/.rels the source has no folder, so its targets
        // resolve from the package root.
        const std::string source =
            (relsPath.parent_path().parent_path() / relsPath.stem()).generic_string();
        std::set<std::string> ids;
        for (pugi::xml_node rel : document->document_element().children("Relationship")) {
            const std::string target = resolve(source, rel.attribute("Target").value());
            EXPECT_TRUE(has(target)) << name << " -> " << target;
            // Ids must not repeat within one relationships part; insert reports false for a
            // repeat.
            EXPECT_TRUE(ids.insert(rel.attribute("Id").value()).second) << name;
        }
        // Each relationships part must hold at least one relationship.
        EXPECT_FALSE(ids.empty()) << name;
    }
}

TEST_F(BlankPresentation, EveryPartHasAContentTypeAndEveryOverrideAPart) {
    const pugi::xml_node types = root("[Content_Types].xml");
    std::set<std::string> defaults;
    for (pugi::xml_node entry : types.children("Default"))
        defaults.insert(entry.attribute("Extension").value());
    std::set<std::string> overrides;
    for (pugi::xml_node entry : types.children("Override")) {
        // PartName starts with a slash; dropping it gives the key used in xml_.
        const std::string part = std::string(entry.attribute("PartName").value()).substr(1);
        overrides.insert(part);
        EXPECT_TRUE(has(part)) << "content type for a missing part: " << part;
    }
    for (const auto& [name, document] : xml_) {
        if (name == "[Content_Types].xml")
            continue;
        // Example: ppt/_rels/presentation.xml.rels gives rels and ppt/presentation.xml gives xml.
        // A part needs either an override of its own or a default for its extension.
        const std::string extension = name.substr(name.rfind('.') + 1); // ".rels" has one too
        EXPECT_TRUE(overrides.count(name) || defaults.count(extension)) << name;
    }
    EXPECT_TRUE(overrides.count("ppt/presentation.xml"));
}

TEST_F(BlankPresentation, IsAWideDeckWithoutSlidesOnOneMaster) {
    const pugi::xml_node presentation = root("ppt/presentation.xml");
    EXPECT_EQ(presentation.child("p:sldSz").attribute("cx").as_llong(), 12192000);
    EXPECT_EQ(presentation.child("p:sldSz").attribute("cy").as_llong(), 6858000);
    EXPECT_TRUE(presentation.child("p:notesSz"));
    // No p:sldId in p:sldIdLst means the deck has no slides.
    EXPECT_FALSE(presentation.child("p:sldIdLst").child("p:sldId"));

    const pugi::xml_node masterId = presentation.child("p:sldMasterIdLst").child("p:sldMasterId");
    EXPECT_EQ(related("ppt/presentation.xml", masterId.attribute("r:id").value()),
              "ppt/slideMasters/slideMaster1.xml");
    // Master and layout ids share one range that starts at 2^31 and must not repeat.
    std::set<unsigned long long> ids{masterId.attribute("id").as_ullong()};
    for (pugi::xml_node id : root("ppt/slideMasters/slideMaster1.xml")
                                 .child("p:sldLayoutIdLst")
                                 .children("p:sldLayoutId"))
        EXPECT_TRUE(ids.insert(id.attribute("id").as_ullong()).second);
    EXPECT_GE(*ids.begin(), 2147483648ull);
    // One master and ten layouts, all inserted without a repeat.
    EXPECT_EQ(ids.size(), 11u);
}

TEST_F(BlankPresentation, MasterOffersEachUsualLayoutWithItsPlaceholders) {
    using Kinds = std::multiset<std::string>;
    const Kinds footer = {"dt", "ftr", "sldNum"};
    // Adds the date, footer and slide number placeholders; the blank layout holds those three
    // alone.
    const auto with = [&](Kinds kinds) {
        kinds.insert(footer.begin(), footer.end());
        return kinds;
    };
    const std::map<std::string, Kinds> expected = {
        {"title", with({"ctrTitle", "subTitle"})},
        {"obj", with({"title", "obj"})},
        {"secHead", with({"title", "body"})},
        {"twoObj", with({"title", "obj", "obj"})},
        {"twoTxTwoObj", with({"title", "body", "obj", "body", "obj"})},
        {"titleOnly", with({"title"})},
        {"blank", footer},
        {"objTx", with({"title", "obj", "body"})},
        {"picTx", with({"title", "pic", "body"})},
        {"tx", with({"title", "body"})},
    };
    std::map<std::string, Kinds> found;
    for (const std::string& layout : layoutsOfMaster()) {
        ASSERT_TRUE(has(layout)) << layout;
        const std::string type = root(layout).attribute("type").value();
        // Keyed by each layout's type attribute; emplace fails if two layouts share a type.
        EXPECT_TRUE(found.emplace(type, placeholderKinds(layout)).second) << "twice: " << type;
        // Each layout's relationship rId1 must lead back to the single master.
        EXPECT_EQ(related(layout, "rId1"), "ppt/slideMasters/slideMaster1.xml") << layout;
    }
    EXPECT_EQ(found, expected);
    // The master itself carries a title, a body and the three footer placeholders.
    EXPECT_EQ(placeholderKinds("ppt/slideMasters/slideMaster1.xml"), with({"title", "body"}));
}

TEST_F(BlankPresentation, ShapeIdsAreUniqueWithinEachSlidePart) {
    for (const auto& [name, document] : xml_) {
        // Only master and layout parts are checked. Their .rels parts share the name prefix and
        // are skipped next.
        if (!name.starts_with("ppt/slideLayouts/slideLayout") &&
            !name.starts_with("ppt/slideMasters/slideMaster"))
            continue;
        if (name.ends_with(".rels"))
            continue;
        std::set<unsigned> ids;
        // pugixml's XPath compares names with their prefix as written, so //p:cNvPr finds every
        // shape's properties because the parts use the p prefix.
        for (pugi::xpath_node id : document->select_nodes("//p:cNvPr"))
            EXPECT_TRUE(ids.insert(id.node().attribute("id").as_uint()).second)
                << name << ": id " << id.node().attribute("id").value();
    }
}

TEST_F(BlankPresentation, ThemeHasEverySchemeTheSchemaRequires) {
    const pugi::xml_node elements = root("ppt/theme/theme1.xml").child("a:themeElements");
    // Counts every child node; this is the number of child elements because the indentation test
    // allows no white-space text between them.
    const auto count = [](pugi::xml_node node) { return std::distance(node.begin(), node.end()); };
    EXPECT_EQ(count(elements.child("a:clrScheme")), 12);
    for (const char* font : {"a:majorFont", "a:minorFont"})
        EXPECT_STRNE(elements.child("a:fontScheme")
                         .child(font)
                         .child("a:latin")
                         .attribute("typeface")
                         .value(),
                     "")
            << font;
    const pugi::xml_node format = elements.child("a:fmtScheme");
    for (const char* list :
         {"a:fillStyleLst", "a:lnStyleLst", "a:effectStyleLst", "a:bgFillStyleLst"})
        EXPECT_GE(count(format.child(list)), 3) << list;
}

} // namespace
