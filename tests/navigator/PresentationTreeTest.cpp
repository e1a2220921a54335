// The presentation tree: building it for both view types, slide titles on one line, clicks that
// show slides and select shapes, Delete Shape, and its safety while an analysis or another build
// runs.

#include "NavigatorFixture.h"

#include "automation/WideStrings.h"

#include <QGroupBox>
#include <QRadioButton>
#include <QTimer>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

// "text#icon" of a node and, in parentheses, of its children.
std::string Describe(const QTreeWidgetItem* Node) {
    // Joins the item's text and image index with '#', e.g. "14:Title 1#14"; a leaf ends there, so
    // a slide without shapes reads just "#1".
    std::string Text = Node->text(0).toStdString() + "#" + std::to_string(NodeImageIndex(Node));
    if (Node->childCount() == 0)
        return Text;
    Text += "(";
    // Children are described recursively in tree order, separated by ", " with nothing before the
    // first, so a whole subtree can be checked in one assertion.
    for (int i = 0; i < Node->childCount(); ++i)
        Text += (i ? ", " : "") + Describe(Node->child(i));
    return Text + ")";
}

class PresentationTreeTest : public NavigatorTest {
protected:
    void ChooseViewType(int Index) {
        // Clicks the Index-th radio button under grpViewType as a user would, so the frame's own
        // click handling runs; as the tests below show, index 0 gives slides with their shapes and
        // index 1 a flat list of shapes.
        QTest::mouseClick(Frame->grpViewType->findChildren<QRadioButton*>()[Index], Qt::LeftButton);
    }
};

TEST_F(PresentationTreeTest, ViewSlideListsSlidesWithTheirShapes) {
    Show();
    ASSERT_EQ(Frame->tvwPre->topLevelItemCount(), 1);
    // The root shows the file name with image 0, each slide its title with image 1, and each shape
    // its label with an image equal to the number before its colon; the second slide has an empty
    // title and the third has no shapes.
    EXPECT_EQ(Describe(PreRoot()), "Deck.pptx#0(Welcome#1(14:Title 1#14, 13:Picture 3#13), "
                                   "#1(7 MSGraph.Chart.8:Chart 2#7, 2:Callout 4#2), #1)");
    EXPECT_TRUE(PreRoot()->isExpanded());
    EXPECT_FALSE(PreRoot()->child(0)->isExpanded()) << "slide nodes stay collapsed";
    // Nodes carry the model objects they show, so a click can act on a slide or shape without
    // looking it up by name.
    EXPECT_EQ(NodeData(PreRoot()->child(1)), Model()->SlideByIndex(1));
    EXPECT_EQ(NodeData(PreRoot()->child(1)->child(1)), Model()->SlideByIndex(1)->ShapeByIndex(1));
    EXPECT_EQ(Seam.ProgressClosings, 1) << "the build ends the progress display";
}

TEST_F(PresentationTreeTest, ViewShapeListsEveryShapeFlat) {
    ChooseViewType(1);
    EXPECT_EQ(Describe(PreRoot()), "Deck.pptx#0(14:Title 1#14, 13:Picture 3#13, "
                                   "7 MSGraph.Chart.8:Chart 2#7, 2:Callout 4#2)");
    EXPECT_TRUE(PreRoot()->isExpanded());
    // In the flat view child 2 is the third shape of the whole deck, the chart on the second
    // slide, matched against the model's deck-wide shape index.
    EXPECT_EQ(NodeData(PreRoot()->child(2)), Model()->ShapeByIndex(2));
}

TEST_F(PresentationTreeTest, EmptyPresentationGivesTheRootAlone) {
    // ReadPresentation reloads the model from the emptied deck; both view types then give only the
    // root, and it is still expanded.
    deck.slides.clear();
    Link().ReadPresentation();
    for (int ViewType : {0, 1}) {
        ChooseViewType(ViewType);
        Show();
        EXPECT_EQ(Describe(PreRoot()), "Deck.pptx#0");
        EXPECT_TRUE(PreRoot()->isExpanded());
    }
}

TEST_F(PresentationTreeTest, TitlesShowTheirLineAndParagraphBreaksAsSpaces) {
    // Each of \v, \r and \n becomes one space, so "\v\r\n" gives three spaces; tabs and accented
    // letters pass through unchanged.
    const std::pair<std::u16string, QString> Cases[] = {
        {u"Line\vbreak", "Line break"},
        {u"Two\rparagraphs", "Two paragraphs"},
        {u"\rAll\v\r\nat once\v", " All   at once "},
        {u"Tab\tand \u00e9t\u00e9", "Tab\tand \u00e9t\u00e9"},
    };
    for (const auto& [Title, Shown] : Cases) {
        SCOPED_TRACE(Shown.toStdString());
        deck.slides[0]->findShape(u"Title 1")->text = Title;
        Link().ReadPresentation();
        Show();
        EXPECT_EQ(PreRoot()->child(0)->text(0), Shown);
        // Only the tree label is changed: the model's Title equals toAnsi of the raw text, breaks
        // included.
        EXPECT_EQ(Model()->SlideByIndex(0)->Title, automation::toAnsi(Title))
            << "the model keeps the title as read";
    }
}

TEST_F(PresentationTreeTest, ChoosingTheSameViewTypeAgainDoesNotRebuild) {
    Show();
    ChooseViewType(1);
    QTreeWidgetItem* Built = PreRoot();
    EXPECT_EQ(Frame->LastViewType, 1);
    ChooseViewType(1);
    // Choosing the current type again keeps the very same root item, so no rebuild took place;
    // LastViewType is the value the frame compares against.
    EXPECT_EQ(PreRoot(), Built);
    ChooseViewType(0);
    EXPECT_NE(PreRoot(), Built);
    EXPECT_EQ(PreRoot()->childCount(), 3);
}

TEST_F(PresentationTreeTest, ClickShowsTheSlideAndSelectsTheShape) {
    Show();
    Click(Frame->tvwPre, Find(Frame->tvwPre, "2:Callout 4"));

    EXPECT_EQ(deck.shownSlideId, 257);
    ASSERT_EQ(deck.selectedShapes.size(), 1u);
    EXPECT_EQ(deck.selectedShapes[0]->name, u"Callout 4");
    const std::vector<std::string>& Calls = ppt.log().calls();
    // The server log keeps the calls in order. Slide 2 is the second slide, whose id in the fake
    // deck is 257.
    const auto Went = std::find(Calls.begin(), Calls.end(), "View.GotoSlide(2)");
    const auto Selected = std::find(Calls.begin(), Calls.end(), "Shape[Callout 4].Select(-1)");
    ASSERT_NE(Went, Calls.end());
    EXPECT_LT(Went, Selected) << "the slide is shown before the shape is selected";
}

TEST_F(PresentationTreeTest, ClickOnASlideShowsItAndOnTheRootDoesNothing) {
    Show();
    Click(Frame->tvwPre, PreRoot());
    // The root stands for the file, so clicking it sends nothing to the server.
    EXPECT_TRUE(ppt.log().calls().empty());
    Click(Frame->tvwPre, PreRoot()->child(1));
    EXPECT_EQ(deck.shownSlideId, 257);
    // A slide node shows its slide but selects none of its shapes.
    EXPECT_EQ(ppt.log().count("Shape[Chart 2].Select"), 0);
}

TEST_F(PresentationTreeTest, KeyboardMovesTheSelectionWithoutTouchingTheServer) {
    Show();
    Frame->tvwPre->setFocus();
    Frame->tvwPre->setCurrentItem(PreRoot());
    QTest::keyClick(Frame->tvwPre, Qt::Key_Down);
    EXPECT_EQ(Frame->tvwPre->currentItem(), PreRoot()->child(0));
    // Moving the current item with the keyboard sends no calls, so showing and selecting follow
    // clicks and not changes of the current item.
    EXPECT_TRUE(ppt.log().calls().empty());
}

TEST_F(PresentationTreeTest, ClickOnAShapeTheServerLostReportsTheErrorAndKeepsTheTree) {
    Show();
    // The model still holds the slide that was removed from the deck, so the click reaches a
    // server shape that no longer exists; one error is reported and the tree keeps its three
    // slides.
    deck.slides.erase(deck.slides.begin() + 1);
    Click(Frame->tvwPre, Find(Frame->tvwPre, "2:Callout 4"));
    EXPECT_EQ(Seam.Errors.size(), 1u);
    EXPECT_EQ(PreRoot()->childCount(), 3);
}

TEST_F(PresentationTreeTest, DeleteKeyDeletesTheSelectedShape) {
    Show();
    QTreeWidgetItem* Picture = Find(Frame->tvwPre, "13:Picture 3");
    Click(Frame->tvwPre, Picture);
    QTest::keyClick(Frame->tvwPre, Qt::Key_Delete);

    EXPECT_EQ(Find(Frame->tvwPre, "13:Picture 3"), nullptr);
    // The node, the server shape and the model shape all go: slide 0 had two shapes and keeps one.
    EXPECT_EQ(Seam.DeletedShapes, std::vector<std::u16string>{u"Picture 3"});
    EXPECT_EQ(Model()->SlideByIndex(0)->Shapes->Count(), 1);
    EXPECT_TRUE(Seam.Errors.empty());
}

TEST_F(PresentationTreeTest, DeleteShapeFromThePopupActsOnShapesOnly) {
    Show();
    EXPECT_TRUE(Frame->tvwPre->actions().contains(Frame->actDelShp));
    Frame->tvwPre->setCurrentItem(PreRoot()->child(1));
    Frame->actDelShp->trigger();
    // With a slide node current, the action leaves both the tree and the server untouched.
    EXPECT_EQ(PreRoot()->childCount(), 3) << "a slide node is not a shape";
    EXPECT_TRUE(Seam.DeletedShapes.empty());

    Frame->tvwPre->setCurrentItem(PreRoot()->child(1)->child(0));
    Seam.DeleteFailure = "The shape is locked";
    Frame->actDelShp->trigger();
    // The chart node leaves the tree and the model even though the server refuses, and the
    // server's message is reported exactly once.
    EXPECT_EQ(Describe(PreRoot()->child(1)), "#1(2:Callout 4#2)")
        << "the node goes with the model shape though deleting failed";
    EXPECT_EQ(Seam.Errors, std::vector<std::string>{"The shape is locked"});
}

TEST_F(PresentationTreeTest, TreeIsEmptyAndDisabledWhileAnAnalysisRuns) {
    Show();
    int Steps = 0;
    // Called on each slide load of the analysis. Each time the tree must be empty, and both it and
    // the view type group disabled, so no node can point at a model slide that is being replaced.
    Link().OnLoadSlide = [&](int32_t, int32_t) {
        ++Steps;
        EXPECT_EQ(Frame->tvwPre->topLevelItemCount(), 0);
        EXPECT_FALSE(Frame->tvwPre->isEnabled());
        EXPECT_FALSE(Frame->grpViewType->isEnabled());
    };
    Analyse();
    // After the analysis the view type group is enabled again at once, but the tree is enabled
    // again only by the next build.
    EXPECT_EQ(Steps, 4);
    EXPECT_TRUE(Frame->grpViewType->isEnabled());
    Show();
    EXPECT_TRUE(Frame->tvwPre->isEnabled());
    EXPECT_EQ(PreRoot()->childCount(), 3);
}

TEST_F(PresentationTreeTest, ViewTypeChosenDuringABuildMakesItStartOver) {
    // A zero-delay timer fires only when the event loop runs, which here happens inside Show's
    // build; the choice made then makes the build start over in the flat view.
    QTimer::singleShot(0, [this] { ChooseViewType(1); });
    Show();
    EXPECT_EQ(Describe(PreRoot()), "Deck.pptx#0(14:Title 1#14, 13:Picture 3#13, "
                                   "7 MSGraph.Chart.8:Chart 2#7, 2:Callout 4#2)");
    EXPECT_TRUE(PreRoot()->isExpanded());
    EXPECT_EQ(Frame->LastViewType, 1);
}

TEST_F(PresentationTreeTest, AnalysisDuringABuildLeavesNoNodeOnDestroyedSlides) {
    // A fourth slide, id 259, whose only shape is a text box with id 1. It shows as "17:TextBox
    // 1", so the leading number of a shape label is not the shape's id.
    deck.addSlide(259, u"Added")
        .addShape({.name = u"TextBox 1", .type = PowerPoint::msoTextBox, .id = 1, .text = u"Late"});
    // The analysis replaces the model's slides while the outer build is still under way; the
    // nested Show then builds from the new model.
    QTimer::singleShot(0, [this] {
        Analyse();
        Show();
    });
    Show();
    EXPECT_EQ(Describe(PreRoot()), "Deck.pptx#0(Welcome#1(14:Title 1#14, 13:Picture 3#13), "
                                   "#1(7 MSGraph.Chart.8:Chart 2#7, 2:Callout 4#2), #1, "
                                   "Late#1(17:TextBox 1#17))");
    // Every slide node must point at the current model slide of the same index, and none at a
    // slide the analysis destroyed.
    for (int i = 0; i < PreRoot()->childCount(); ++i)
        EXPECT_EQ(NodeData(PreRoot()->child(i)), Model()->SlideByIndex(i));
}

} // namespace
