// The document host as the program drives it: navigating to a deck shows its slide show in place
// and fires the browser's events from the event loop; the hosted document is the server's
// presentation, and the views follow what the object model does to it. Files that cannot be
// opened show why; documents whose type asks for it open in a window of their own.

#include "ViewTesting.h"

#include "office/view/DocumentHost.h"
#include "office/view/DocumentView.h"
#include "office/view/MessagePage.h"
#include "office/view/NormalView.h"
#include "office/view/SeparateDocumentWindow.h"
#include "office/view/SlideCanvas.h"
#include "office/view/SlideShowView.h"
#include "office/view/SlideSorterView.h"

#include "automation/EOleException.h"
#include "powerpoint/PowerPoint2003.h"

#include <QListView>
#include <QMenuBar>
#include <QToolBar>
#include <QUrl>

#include <optional>

namespace {

using namespace office;
using automation::DispatchRef;
using automation::Supports;
using viewtest::ScratchFolder;

// A host on an application of its own, with a registry store of its own, recording its events.
class DocumentHostTest : public ::testing::Test {
protected:
    // Every test here opens corpus files, so the requirement is checked once in SetUp.
    void SetUp() override { REQUIRE_CORPUS(); }

    // Sets the "BrowserFlags" of a document type in this test's registry store.
    void setBrowserFlags(const std::string& documentType, int32_t flags) {
        // The store lives in this test's scratch folder, the same file the host is built on, so
        // flags written here reach only this test's host.
        platform::TRegistry registry(registryFile());
        registry.RootKey = platform::HKEY_CLASSES_ROOT;
        ASSERT_TRUE(registry.OpenKey("\\" + documentType, true));
        registry.WriteInteger("BrowserFlags", flags);
    }

    // Built on the first call and the same host on later calls. NavigateComplete2 keeps the
    // document and URL it reports, both events are appended to events_, and the host is shown at
    // 1100×760.
    view::DocumentHost& host() {
        if (!host_) {
            host_.emplace(nullptr, application_, platform::TRegistry(registryFile()));
            host_->NavigateComplete2 = [this](const DispatchRef& document,
                                              const std::u16string& url) {
                events_.push_back("NavigateComplete2");
                document_ = document;
                url_ = url;
            };
            host_->DocumentComplete = [this](const DispatchRef&, const std::u16string&) {
                events_.push_back("DocumentComplete");
            };
            viewtest::showAt(*host_, {1100, 760});
        }
        return *host_;
    }

    // Navigates and waits for both events.
    void navigate(const std::filesystem::path& file) { navigate(file.u16string()); }
    // Clears the events first so the wait counts only this navigation's two. The test fails if
    // they do not both arrive before waitFor gives up.
    void navigate(const std::u16string& address) {
        events_.clear();
        host().Navigate(address);
        ASSERT_TRUE(viewtest::waitFor([this] { return events_.size() >= 2; }));
    }

    // Null when the hosted document is not a presentation, as after a failed open, where Document
    // is still set.
    PowerPoint::PresentationRef presentation() {
        return Supports<PowerPoint::Presentation>(host().Document());
    }
    view::DocumentView& documentView() {
        EXPECT_NE(host().documentView(), nullptr);
        return *host().documentView();
    }
    std::filesystem::path registryFile() const { return scratch_ / "registry.json"; }

    ScratchFolder scratch_;
    std::shared_ptr<server::Application> application_ = server::Application::create();
    std::optional<view::DocumentHost> host_;
    std::vector<std::string> events_;
    DispatchRef document_;
    std::u16string url_;
};

// Navigate returns before anything opens: there is no document and no event until the event loop
// runs. Then NavigateComplete2 comes before DocumentComplete, and the deck sits in its show with
// no document window.
TEST_F(DocumentHostTest, NavigationCompletesFromTheEventLoopWithThePresentationInItsSlideShow) {
    const std::filesystem::path deck = viewtest::deck("poi-shapes.pptx");
    host().Navigate(deck.u16string());
    EXPECT_EQ(host().Document(), nullptr);
    EXPECT_TRUE(events_.empty());
    ASSERT_TRUE(viewtest::waitFor([this] { return events_.size() >= 2; }));

    EXPECT_EQ(events_, (std::vector<std::string>{"NavigateComplete2", "DocumentComplete"}));
    EXPECT_EQ(url_, deck.u16string());
    EXPECT_EQ(host().LocationURL(), deck.u16string());
    ASSERT_NE(presentation(), nullptr);
    EXPECT_EQ(document_, host().Document());
    EXPECT_EQ(presentation()->Name(), u"poi-shapes.pptx");
    EXPECT_EQ(presentation()->Windows()->Count(), 0);
    EXPECT_EQ(documentView().currentPage(), &documentView().slideShowView());
    viewtest::saveScreenshot(host(), "host-slide-show");
}

TEST_F(DocumentHostTest, TheViewsFollowWhatTheObjectModelDoes) {
    navigate(viewtest::deck("poi-shapes.pptx"));
    ASSERT_NE(presentation(), nullptr);

    // Exiting the show switches the document view to its normal view.
    presentation()->SlideShowWindow()->View()->Exit();
    view::NormalView& normal = documentView().normalView();
    EXPECT_EQ(documentView().currentPage(), &normal);

    // The object model's GotoSlide(1) selects row 0 of the slide list, which counts from 0 while
    // slides count from 1.
    presentation()->Windows()->Item(1)->View()->GotoSlide(1);
    EXPECT_EQ(normal.slideList().currentIndex().row(), 0);
    // Pending events are processed so the canvas has repainted before its unselected image is
    // grabbed.
    QApplication::processEvents();
    const QImage unselected = normal.canvas().grab().toImage();

    presentation()->Slides()->Item(1)->Shapes()->Item(u"Freeform 6")->Select(PowerPoint::msoTrue);
    presentation()->Slides()->Item(1)->Shapes()->Item(u"Picture 1")->Select(PowerPoint::msoFalse);
    ASSERT_TRUE(viewtest::waitForThumbnails(normal.slideList()));
    const QImage selected = normal.canvas().grab().toImage();
    const server::PresentationSession& session = documentView().session();
    EXPECT_EQ(session.selectedShapes().size(), 2u);
    // The selection is judged by pixels: with two shapes selected, the canvas must show more than
    // 100 accent pixels above the unselected image.
    EXPECT_GT(viewtest::accentPixels(selected, selected.rect()),
              viewtest::accentPixels(unselected, unselected.rect()) + 100);
    viewtest::saveScreenshot(host(), "host-normal-view-selection");

    // Setting the session's view type switches the document view's page to the slide sorter.
    documentView().session().setViewType(PowerPoint::ppViewSlideSorter);
    EXPECT_EQ(documentView().currentPage(), &documentView().slideSorterView());
    QListView& grid = documentView().slideSorterView().grid();
    ASSERT_TRUE(viewtest::waitForThumbnails(grid));
    viewtest::saveScreenshot(host(), "host-slide-sorter");
}

TEST_F(DocumentHostTest, TheOpenSequenceShowsTheMenuBarAndHidesTheToolBar) {
    // Replaces the default handler with one that ends the show, makes the "Menu Bar" command bar
    // visible and hides the toolbars. It still appends the event so navigate's wait ends, but it
    // no longer keeps the document or URL.
    host().NavigateComplete2 = [this](const DispatchRef& document, const std::u16string&) {
        const auto opened = Supports<PowerPoint::Presentation>(document);
        opened->SlideShowWindow()->View()->Exit();
        opened->Application()->CommandBars()->Item(u"Menu Bar")->SetVisible(true);
        host().ExecWB(view::DocumentHost::kHideToolBars, view::DocumentHost::kDontPromptUser);
        events_.push_back("NavigateComplete2");
    };
    // The menu bar is hidden until the handler shows it through the command bar. Then it lists
    // exactly three menus, in order.
    EXPECT_FALSE(host().menuBar().isVisible());
    navigate(viewtest::deck("poi-SampleShow.pptx"));
    EXPECT_TRUE(host().menuBar().isVisible());
    EXPECT_FALSE(host().toolBar().isVisible());

    QStringList menus;
    for (QAction* menu : host().menuBar().actions())
        menus << menu->text();
    EXPECT_EQ(menus, (QStringList{"&View", "&Zoom", "&Slide Show"}));

    const auto menuBar = Supports<PowerPoint::Presentation>(host().Document())
                             ->Application()
                             ->CommandBars()
                             ->Item(u"Menu Bar");
    // The host's menu bar follows the command bar's visibility both ways.
    menuBar->SetVisible(false);
    EXPECT_FALSE(host().menuBar().isVisible());
    menuBar->SetVisible(true);
    EXPECT_TRUE(host().menuBar().isVisible());
}

TEST_F(DocumentHostTest, TheToolBarShowsUntilHidden) {
    navigate(viewtest::deck("poi-SampleShow.pptx"));
    // Without the open sequence the toolbar shows and the menu bar stays hidden. An unknown
    // command makes ExecWB throw and leaves the toolbar showing.
    EXPECT_TRUE(host().toolBar().isVisible());
    EXPECT_FALSE(host().menuBar().isVisible());
    EXPECT_THROW(host().ExecWB(42, view::DocumentHost::kDontPromptUser), automation::EOleException);
    EXPECT_TRUE(host().toolBar().isVisible());
}

TEST_F(DocumentHostTest, AFileThatCannotBeOpenedShowsWhyAndStillCompletes) {
    const std::vector<std::filesystem::path> files{
        scratch_ / "missing.pptx",
        viewtest::deck("poi-Divino_Revelado.pptx"),  // a truncated zip
        viewtest::deck("oxsdk-encrypted_pptx.pptx"), // encrypted
        testsupport::corpusFile("xlsx/edr-Test_num_double_date_bool_string.xlsx"), // no deck
    };
    // Each file fails to open in its own way, yet both events still fire. Document is set but is
    // not a presentation, no document view exists, and the message page shows a headline and a
    // non-empty detail. No session is left on the application.
    for (const std::filesystem::path& file : files) {
        SCOPED_TRACE(file.string());
        navigate(file);
        EXPECT_EQ(events_, (std::vector<std::string>{"NavigateComplete2", "DocumentComplete"}));
        ASSERT_NE(host().Document(), nullptr);
        EXPECT_EQ(presentation(), nullptr);
        EXPECT_EQ(host().documentView(), nullptr);
        EXPECT_TRUE(host().messagePage().isVisible());
        EXPECT_EQ(host().messagePage().headline(), "This document cannot be shown");
        EXPECT_FALSE(host().messagePage().detail().isEmpty());
        EXPECT_TRUE(application_->sessions().empty());
    }
    viewtest::saveScreenshot(host(), "host-cannot-open");
}

TEST_F(DocumentHostTest, BrowserFlagsOfTheDocumentTypeDecideWhereItOpens) {
    // For a .pptx deck, 8 on its own type opens it in a separate window and 2 opens it in place. 8
    // on the other type leaves it in place.
    const struct {
        const char* documentType;
        int32_t flags;
        bool inPlace;
    } cases[] = {
        {"PowerPoint.Show.12", 8, false},
        {"PowerPoint.Show.12", 2, true},
        {"PowerPoint.Show.8", 8, true}, // the setting of .ppt files, not of .pptx
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.documentType) + " " + std::to_string(c.flags));
        // Resetting both types to 2 first keeps a flag from an earlier case from carrying over.
        setBrowserFlags("PowerPoint.Show.8", 2);
        setBrowserFlags("PowerPoint.Show.12", 2);
        setBrowserFlags(c.documentType, c.flags);
        navigate(viewtest::deck("poi-SampleShow.pptx"));
        EXPECT_EQ(presentation() != nullptr, c.inPlace);
        EXPECT_EQ(host().documentView() != nullptr, c.inPlace);
        view::SeparateDocumentWindow* separate = host().separateWindow();
        EXPECT_EQ(separate != nullptr, !c.inPlace);
        // A separate window opens on its normal view while the host shows its message page.
        if (separate) {
            EXPECT_TRUE(separate->isWindow());
            EXPECT_TRUE(separate->isVisible());
            EXPECT_EQ(separate->documentView().currentPage(),
                      &separate->documentView().normalView());
            EXPECT_TRUE(host().messagePage().isVisible());
            viewtest::saveScreenshot(host(), "host-opened-separately");
            viewtest::saveScreenshot(*separate, "separate-window");
            // Closing the separate window, once events are processed, leaves no session open.
            separate->close();
            QApplication::processEvents();
            EXPECT_TRUE(application_->sessions().empty());
        }
    }
}

TEST_F(DocumentHostTest, AFileUrlOpensTheFileItNames) {
    const QString url =
        QUrl::fromLocalFile(QString::fromStdString(viewtest::deck("poi-shapes.pptx").string()))
            .toString();
    // The file URL opens the local file it names, and LocationURL keeps the URL as given.
    navigate(url.toStdU16String());
    ASSERT_NE(presentation(), nullptr);
    EXPECT_EQ(presentation()->Name(), u"poi-shapes.pptx");
    EXPECT_EQ(host().LocationURL(), url.toStdU16String());
}

TEST_F(DocumentHostTest, ANewNavigationOvertakesAndReplacesTheDocument) {
    navigate(viewtest::deck("poi-SampleShow.pptx"));
    const PowerPoint::PresentationRef first = presentation();
    ASSERT_NE(first, nullptr);

    events_.clear();
    // The second Navigate is issued before the first completes. The first document is dropped at
    // once, so its presentation already throws.
    host().Navigate(viewtest::deck("poi-missing-on-purpose.pptx").u16string());
    host().Navigate(viewtest::deck("poi-shapes.pptx").u16string());
    EXPECT_THROW(first->Name(), automation::EOleException);
    ASSERT_TRUE(viewtest::waitFor([this] { return events_.size() >= 2; }));
    // Draining after the wait shows that the overtaken navigation adds no late events: only the
    // last one's two arrive, and one session remains.
    viewtest::drainEventQueue();
    EXPECT_EQ(events_.size(), 2u);
    EXPECT_EQ(url_, viewtest::deck("poi-shapes.pptx").u16string());
    ASSERT_NE(presentation(), nullptr);
    EXPECT_EQ(presentation()->Name(), u"poi-shapes.pptx");
    EXPECT_EQ(application_->sessions().size(), 1u);
}

} // namespace
