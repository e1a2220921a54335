// The Super Format Painter across slides on a real deck, as the user runs it in the main window:
// a group made in the navigator, a shape selected in the hosted view, "Super Painter Apply",
// Save; the saved file is then read with libzip and pugixml, not through the engine.

#include "DeckWindowFixture.h"

#include "navigator/w_TreeNodes.h"
#include "office/view/DocumentView.h"
#include "office/view/NormalView.h"
#include "office/view/SlideCanvas.h"
#include "support/Screenshots.h"

#include <QImage>
#include <QStatusBar>

#include <map>
#include <pugixml.hpp>
#include <sstream>
#include <zip.h>

namespace {

namespace fs = std::filesystem;

constexpr char DeckFile[] = "pptx/oxsdk-typical.pptx";
// Points per EMU, from 12700 EMU per point. For example, 1851660 EMU is 145.8 points and 1562100
// EMU is 123 points.
constexpr double PointsPerEmu = 1.0 / 12700;

// Reads one archive entry whole. A missing entry or a short read throws with the entry and archive
// named, and the archive is discarded on every path once it has been opened.
std::string ReadEntry(const fs::path& Zip, const std::string& Name) {
    int Error = 0;
    zip_t* Archive = zip_open(Zip.c_str(), ZIP_RDONLY, &Error);
    if (!Archive)
        throw std::runtime_error("cannot open " + Zip.string());
    zip_stat_t Stat;
    zip_file_t* Entry = zip_stat(Archive, Name.c_str(), 0, &Stat) == 0
                            ? zip_fopen(Archive, Name.c_str(), 0)
                            : nullptr;
    std::string Bytes(Entry ? Stat.size : 0, '\0');
    const bool Read =
        Entry && zip_fread(Entry, Bytes.data(), Stat.size) == static_cast<zip_int64_t>(Stat.size);
    if (Entry)
        zip_fclose(Entry);
    zip_discard(Archive);
    if (!Read)
        throw std::runtime_error("cannot read " + Name + " in " + Zip.string());
    return Bytes;
}

// Serialises without indentation, so that two nodes compare as plain strings.
std::string Xml(pugi::xml_node Node) {
    std::ostringstream Out;
    Node.print(Out, "", pugi::format_raw);
    return Out.str();
}

// All text runs beneath the shape, joined in document order.
std::string TextOf(pugi::xml_node Shape) {
    std::string Text;
    for (pugi::xpath_node Run : Shape.select_nodes(".//a:t"))
        Text += Run.node().text().get();
    return Text;
}

// The top-level shapes of one slide part, by their ids.
class SlideShapes {
public:
    // `parse_ws_pcdata` keeps whitespace-only text so that it takes part in comparisons. Each
    // child of the shape tree is keyed by the id of the first `p:cNvPr` found beneath it. Children
    // without one are skipped, and a later duplicate id replaces the earlier entry.
    SlideShapes(const fs::path& Zip, const std::string& Part) {
        const std::string Bytes = ReadEntry(Zip, Part);
        if (!FDocument.load_buffer(Bytes.data(), Bytes.size(),
                                   pugi::parse_default | pugi::parse_ws_pcdata))
            throw std::runtime_error("malformed " + Part);
        for (pugi::xml_node Shape : FDocument.child("p:sld").child("p:cSld").child("p:spTree"))
            if (pugi::xml_node Id = Shape.find_node(
                    [](pugi::xml_node N) { return std::string_view(N.name()) == "p:cNvPr"; }))
                FShapes[Id.attribute("id").as_int()] = Shape;
    }
    const std::map<int, pugi::xml_node>& Shapes() const { return FShapes; }
    // `at` throws for an id not present, so a shape lost in saving ends the comparison with an
    // exception.
    pugi::xml_node operator[](int Id) const { return FShapes.at(Id); }

private:
    pugi::xml_document FDocument;
    // These nodes point into `FDocument` and are valid only while this object lives.
    std::map<int, pugi::xml_node> FShapes;
};

class GroupPainterTest : public DeckWindowTest {
protected:
    office::view::SlideCanvas& Canvas() {
        return frmMain->Web->documentView()->normalView().canvas();
    }
    // Double-clicks the first shape node with `Label` on the slide at `SlideIndex`. When none has
    // that label it records a failure and carries on.
    void AddToGroupByDoubleClick(int SlideIndex, const QString& Label) {
        QTreeWidgetItem* SlideNode = PreRoot()->child(SlideIndex);
        for (int i = 0; i < SlideNode->childCount(); ++i)
            if (SlideNode->child(i)->text(0) == Label)
                return DoubleClick(Navigator().tvwPre, SlideNode->child(i));
        ADD_FAILURE() << "no node " << Label.toStdString();
    }
    // Clicking the slide node makes the host show that slide; posted events are handled before the
    // canvas is grabbed.
    QImage ShownSlide(int SlideIndex) {
        Click(Navigator().tvwPre, PreRoot()->child(SlideIndex));
        QCoreApplication::sendPostedEvents();
        return Canvas().grab().toImage();
    }
};

TEST_F(GroupPainterTest, PaintingAGroupAcrossSlidesChangesOnlyItsMembersFormat) {
    const fs::path Copy = CopyOf(DeckFile);
    Open(Copy);
    Dialogs.answerInput("Notes");
    Navigator().actNewGroup->trigger();
    // Slide 2 holds two text boxes, slide 7 a third; two of them share a name.
    AddToGroupByDoubleClick(1, "TextBox:Text Box 4");
    AddToGroupByDoubleClick(1, "TextBox:Text Box 5");
    AddToGroupByDoubleClick(6, "TextBox:Text Box 5");
    // The group's node, labelled with its name and member count.
    QTreeWidgetItem* GroupNode = Navigator().tvwGroup->topLevelItem(0)->child(0);
    ASSERT_EQ(GroupNode->text(0), "Notes(3)");
    const QImage Unpainted = ShownSlide(1);

    // Slide 10's Oval 4: a gradient, an outline and bold white shadowed text; the point lies
    // within its bounds where no connector of the slide reaches.
    ShownSlide(9);
    // Oval 4's point converted from EMU to points, 145.8 by 123.
    const QPointF InOval4(1851660 * PointsPerEmu, 1562100 * PointsPerEmu);
    QTest::mouseClick(&Canvas(), Qt::LeftButton, {}, Canvas().toWidget(InOval4).toPoint());
    // Confirms the click selected Oval 4 in the server's first window before painting.
    const auto Selection = Deck().Windows()->Item(1)->Selection();
    ASSERT_EQ(Selection->Type(), PowerPoint::ppSelectionShapes);
    ASSERT_EQ(Selection->ShapeRange()->Item(automation::OleVariant(int32_t{1}))->Name(), u"Oval 4");

    // Apply works on the group selected in the group tree, and reports the number of shapes
    // painted in the status bar.
    Click(Navigator().tvwGroup, GroupNode);
    Navigator().actApply->trigger();
    EXPECT_EQ(frmMain->StatusBar1->currentMessage(), "Painted 3 shapes");
    EXPECT_TRUE(MessageBoxes().empty());

    const QImage Painted = ShownSlide(1);
    EXPECT_NE(Painted, Unpainted) << "the hosted view shows the painted slide anew";
    testsupport::saveScreenshot(Canvas(), "painted-slide");

    frmMain->actSave->trigger();
    ASSERT_TRUE(MessageBoxes().empty());

    // Shape id 120836 is Oval 4 on slide 10; its first run's properties are the text format every
    // painted run must carry.
    const fs::path Original = testsupport::corpusFile(DeckFile);
    const SlideShapes Source(Copy, "ppt/slides/slide10.xml");
    const pugi::xml_node Oval4 = Source[120836];
    const pugi::xml_node SourceRun = Oval4.select_node(".//a:r/a:rPr").node();
    const std::map<std::string, std::vector<int>> Members = {
        {"ppt/slides/slide2.xml", {110596, 110597}}, {"ppt/slides/slide7.xml", {129029}}};
    int SlidesCompared = 0;
    for (int Slide = 1; Slide <= 15; ++Slide) {
        const std::string Part = "ppt/slides/slide" + std::to_string(Slide) + ".xml";
        SCOPED_TRACE(Part);
        const SlideShapes Before(Original, Part);
        const SlideShapes After(Copy, Part);
        // Painting must neither add nor remove shapes on any slide.
        ASSERT_EQ(After.Shapes().size(), Before.Shapes().size());
        const auto Painted = Members.find(Part);
        for (const auto& [Id, Shape] : Before.Shapes()) {
            SCOPED_TRACE(Id);
            const pugi::xml_node Saved = After[Id];
            const bool IsMember =
                Painted != Members.end() && std::ranges::count(Painted->second, Id) > 0;
            // Every shape outside the group must be saved byte for byte as it was.
            if (!IsMember) {
                EXPECT_EQ(Xml(Saved), Xml(Shape));
                continue;
            }
            // A member keeps its name, text, position and geometry. It takes Oval 4's gradient,
            // outline and effects, loses its `noFill`, and every run gets Oval 4's run format.
            EXPECT_EQ(Xml(Saved.child("p:nvSpPr")), Xml(Shape.child("p:nvSpPr")));
            EXPECT_EQ(TextOf(Saved), TextOf(Shape));
            for (const char* Kept : {"a:xfrm", "a:prstGeom"})
                EXPECT_EQ(Xml(Saved.child("p:spPr").child(Kept)),
                          Xml(Shape.child("p:spPr").child(Kept)));
            for (const char* Taken : {"a:gradFill", "a:ln", "a:effectLst"})
                EXPECT_EQ(Xml(Saved.child("p:spPr").child(Taken)),
                          Xml(Oval4.child("p:spPr").child(Taken)));
            EXPECT_FALSE(Saved.child("p:spPr").child("a:noFill")) << "the fill was replaced";
            for (pugi::xpath_node Run : Saved.select_nodes(".//a:r/a:rPr"))
                EXPECT_EQ(Xml(Run.node()), Xml(SourceRun));
        }
        ++SlidesCompared;
    }
    // An `ASSERT` inside the loop leaves the test early, so this count shows that all 15 slides
    // were compared.
    EXPECT_EQ(SlidesCompared, 15);
}

} // namespace
