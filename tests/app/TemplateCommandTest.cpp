// "Open Template..." in the main window: the dialog, the template read into the model, and the
// navigator showing the model afterwards, whether the load succeeded or failed part way; with a
// real deck open, the template fills the model until the next analysis replaces it.

#include "DeckWindowFixture.h"

#include "navigator/w_framPresentationView.h"
#include "support/Corpus.h"
#include "support/Screenshots.h"
#include "support/Templates.h"

#include <QCoreApplication>
#include <QFontInfo>
#include <QTreeWidget>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// The node texts of a tree, depth first, children indented by two blanks.
QStringList Outline(QTreeWidget* Tree) {
    QStringList Lines;
    const std::function<void(QTreeWidgetItem*, int)> Visit = [&](QTreeWidgetItem* Node, int Depth) {
        Lines << QString(2 * Depth, ' ') + Node->text(0);
        for (int i = 0; i < Node->childCount(); ++i)
            Visit(Node->child(i), Depth + 1);
    };
    for (int i = 0; i < Tree->topLevelItemCount(); ++i)
        Visit(Tree->topLevelItem(i), 0);
    return Lines;
}

class TemplateCommandTest : public ApplicationTest {
protected:
    void SetUp() override {
        StartApplication();
        frmMain->show();
    }

    void OpenTemplate(const fs::path& File) {
        Dialogs.answerOpen({File.string()});
        frmMain->actOpenTpl->trigger();
    }

    fs::path WriteTemplate(const std::string& Name, const std::string& Xml) {
        const fs::path File = fs::path(Folder.path().toStdString()) / Name;
        std::ofstream(File) << Xml;
        return File;
    }

    QStringList Navigator() const { return Outline(frmMain->framPreView1->tvwPre); }
};

TEST_F(TemplateCommandTest, TheWorkedExampleReadIntoAnEmptyModelIsShownInTheNavigator) {
    ASSERT_FALSE(QFontInfo(QFont()).family().isEmpty());
    OpenTemplate(testsupport::templateFile("worked-example.xml"));

    const auto& Request = Dialogs.questions().at(0).file;
    EXPECT_EQ(Request.filter, "Template File|*.xml");
    EXPECT_EQ(Request.defaultExt, "*.xml");
    EXPECT_TRUE(Request.options & platform::FileMustExist);
    EXPECT_TRUE(MessageBoxes().empty());
    EXPECT_EQ(Navigator(),
              QStringList({"Q3 review.ppt", "  Third quarter", "    PlaceHolder:Title 1"}));
    EXPECT_TRUE(frmMain->framPreView1->tvwPre->topLevelItem(0)->isExpanded());
    EXPECT_EQ(DM->PptApp->PptPresentation, nullptr) << "a template connects no presentation";

    // Opened down to the shape, as a user looking for it would.
    frmMain->framPreView1->tvwPre->expandAll();
    QCoreApplication::sendPostedEvents();
    testsupport::saveScreenshot(*frmMain, "template-worked-example");
}

TEST_F(TemplateCommandTest, CancellingTheDialogReadsNothing) {
    const QStringList Before = Navigator();
    frmMain->actOpenTpl->trigger();
    EXPECT_EQ(DM->PptApp->Dovudor->Presentation->Slides->Count(), 0);
    EXPECT_TRUE(MessageBoxes().empty());
    EXPECT_EQ(Navigator(), Before);
}

// The slide read before the failure stays in the model, and the navigator shows it.
TEST_F(TemplateCommandTest, AFailedLoadIsReportedAndWhatItReadIsShown) {
    OpenTemplate(WriteTemplate(
        "broken.xml", R"(<XMLPersistent><Presentation PreName="Half"><Slides>)"
                      R"(<Item ClassType="TTSlide" Title="Read"><Shapes><Item ClassType="TTShape")"
                      R"( ShapeName="Logo" ShapeType="13"/></Shapes></Item>)"
                      R"(<Item ClassType="TNoSuchSlide" Title="Never"/></Slides></Presentation>)"
                      R"(</XMLPersistent>)"));

    const auto Boxes = MessageBoxes();
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].caption, "Error");
    EXPECT_EQ(Boxes[0].text, "Class TNoSuchSlide not found");
    EXPECT_EQ(Navigator(), QStringList({"Half", "  Read", "    Picture:Logo"}));
}

TEST_F(TemplateCommandTest, ATemplateThatIsNoXmlIsReportedWithWhereTheParserStopped) {
    const fs::path File = WriteTemplate("notes.xml", "<XMLPersistent>\n<Presentation>\n");
    OpenTemplate(File);

    const auto Boxes = MessageBoxes();
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].text, "The template \"" + File.string() +
                                 "\" is not well-formed XML: Start-end tags mismatch at line 2, "
                                 "column 15");
    EXPECT_EQ(Navigator(), QStringList({""})) << "the empty model, shown";
}

class TemplateOnADeckTest : public DeckWindowTest {};

// The template's slides come after the deck's; the deck stays connected, and the next analysis
// makes the model from the deck again.
TEST_F(TemplateOnADeckTest, FillsTheModelUntilTheNextAnalysis) {
    Open(testsupport::corpusFile("pptx/poi-SampleShow.pptx"));
    const PowerPoint::PresentationRef Deck = DM->PptApp->PptPresentation;
    Dialogs.answerOpen({testsupport::templateFile("worked-example.xml").string()});
    frmMain->actOpenTpl->trigger();

    EXPECT_TRUE(MessageBoxes().empty());
    EXPECT_EQ(DM->PptApp->PptPresentation, Deck);
    ASSERT_EQ(Model().Slides->Count(), 3);
    EXPECT_EQ(Model().ShapeCount(), 5);
    EXPECT_EQ(PreRoot()->text(0), "Q3 review.ppt");
    ASSERT_EQ(PreRoot()->childCount(), 3);
    EXPECT_EQ(PreRoot()->child(0)->text(0), "Title of the first slide");
    EXPECT_EQ(PreRoot()->child(2)->text(0), "Third quarter");

    frmMain->actGenTpl->trigger();
    EXPECT_TRUE(MessageBoxes().empty());
    EXPECT_EQ(Model().Slides->Count(), 2);
    EXPECT_EQ(Model().ShapeCount(), 4);
    EXPECT_EQ(PreRoot()->text(0), "poi-SampleShow.pptx");
    EXPECT_EQ(PreRoot()->childCount(), 2);
    EXPECT_EQ(Model().PresentationName, u"Q3 review") << "the analysis does not set it";
}

} // namespace
