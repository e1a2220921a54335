/*
 * Builds the presentation view's View, Zoom and Slide Show actions, adds them to the document
 * view, and on request places them in a menu bar or a tool bar. A triggered action changes the
 * presentation session or the normal view's zoom. Errors thrown by session calls are passed to
 * reportingErrors with the view. refresh works out every action's enabled and checked state again
 * from the session; it runs on the watcher's view, slide and close signals and after each zoom
 * change.
 */
#include "office/view/DocumentCommands.h"

#include "office/view/DocumentView.h"
#include "office/view/NormalView.h"
#include "office/view/ReportingErrors.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include <algorithm>

namespace office::view {

using namespace PowerPoint;

// The zoom actions are created in this order, so an index here is also an index into zooms_, which
// zoomTo and refresh use.
const std::vector<int>& DocumentCommands::zoomPercentages() {
    static const std::vector<int> percentages{50, 75, 100, 150, 200};
    return percentages;
}

DocumentCommands::DocumentCommands(DocumentView& view, SessionWatcher& watcher)
    : QObject(&view), view_(view), watcher_(watcher) {
    // Both groups are exclusive by Qt's default, so only one view type and one zoom choice shows
    // as checked.
    auto* views = new QActionGroup(this);
    normal_ = makeAction(tr("&Normal"), views);
    sorter_ = makeAction(tr("Slide &Sorter"), views);
    connect(normal_, &QAction::triggered, this, [this] { setViewType(ppViewNormal); });
    connect(sorter_, &QAction::triggered, this, [this] { setViewType(ppViewSlideSorter); });

    auto* zooms = new QActionGroup(this);
    fit_ = makeAction(tr("&Fit to Window"), zooms);
    connect(fit_, &QAction::triggered, this, [this] { setZoom(std::nullopt); });
    for (const int percent : zoomPercentages()) {
        QAction* zoom = makeAction(tr("%1%").arg(percent), zooms);
        // Each percentage becomes a factor, for example 150 becomes 1.5.
        connect(zoom, &QAction::triggered, this, [this, percent] { setZoom(percent / 100.0); });
        zooms_.push_back(zoom);
    }

    fromBeginning_ = makeAction(tr("From &Beginning"));
    fromBeginning_->setShortcut(Qt::Key_F5);
    fromCurrent_ = makeAction(tr("From &Current Slide"));
    fromCurrent_->setShortcut(Qt::SHIFT | Qt::Key_F5);
    endShow_ = makeAction(tr("&End Show"));
    connect(fromBeginning_, &QAction::triggered, this, [this] { startShow(false); });
    connect(fromCurrent_, &QAction::triggered, this, [this] { startShow(true); });
    connect(endShow_, &QAction::triggered, this,
            [this] { reportingErrors(&view_, [this] { watcher_.session().endSlideShow(); }); });

    // Connects refresh to each of the watcher's view, slide and close signals.
    for (const auto signal :
         {&SessionWatcher::viewChanged, &SessionWatcher::slidesChanged, &SessionWatcher::closed})
        connect(&watcher_, signal, this, &DocumentCommands::refresh);
    // The first refresh makes the actions match the session before any signal arrives.
    refresh();
}

QAction* DocumentCommands::makeAction(const QString& text, QActionGroup* group) {
    auto* action = new QAction(text, this);
    // With this context, shortcuts such as F5 fire only while focus is in the view or one of its
    // children.
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    if (group) {
        action->setCheckable(true);
        group->addAction(action);
    }
    // Added to the view so the shortcuts work whether or not the action sits in a menu.
    view_.addAction(action);
    return action;
}

QAction* DocumentCommands::zoomTo(int percent) const {
    const auto& percentages = zoomPercentages();
    const auto found = std::find(percentages.begin(), percentages.end(), percent);
    // A percentage not in the list, such as 120, gives nullptr.
    return found == percentages.end() ? nullptr : zooms_[found - percentages.begin()];
}

void DocumentCommands::addMenusTo(QMenuBar& menuBar) const {
    QMenu* views = menuBar.addMenu(tr("&View"));
    views->addActions({normal_, sorter_});
    QMenu* zoom = menuBar.addMenu(tr("&Zoom"));
    zoom->addAction(fit_);
    zoom->addSeparator();
    for (QAction* factor : zooms_)
        zoom->addAction(factor);
    QMenu* show = menuBar.addMenu(tr("&Slide Show"));
    show->addActions({fromBeginning_, fromCurrent_});
    show->addSeparator();
    show->addAction(endShow_);
}

void DocumentCommands::addButtonsTo(QToolBar& toolBar) const {
    toolBar.addActions({normal_, sorter_});
    toolBar.addSeparator();
    toolBar.addActions({fromBeginning_, endShow_});
}

void DocumentCommands::refresh() {
    const server::PresentationSession& session = watcher_.session();
    const bool open = session.isOpen();
    const bool showing = open && session.slideShowRunning();
    // Editing needs an open session, no running show and at least one window.
    const bool editing = open && !showing && session.windowCount() > 0;
    const bool normal = editing && session.viewType() == ppViewNormal;

    normal_->setEnabled(editing);
    sorter_->setEnabled(editing);
    normal_->setChecked(normal);
    sorter_->setChecked(editing && !normal);

    const std::optional<double> zoom = view_.normalView().zoom();
    fit_->setEnabled(normal);
    // Fit is checked whenever no fixed zoom is set, even while it is disabled.
    fit_->setChecked(!zoom);
    for (std::size_t i = 0; i < zooms_.size(); ++i) {
        zooms_[i]->setEnabled(normal);
        // Rounding makes 1.5 match 150. A factor such as 1.234 rounds to 123 and matches no entry,
        // so nothing is checked, Fit included.
        zooms_[i]->setChecked(zoom && qRound(*zoom * 100) == zoomPercentages()[i]);
    }

    // A show can start only when the document has at least one slide.
    fromBeginning_->setEnabled(open && !showing && session.document().slideCount() > 0);
    fromCurrent_->setEnabled(normal && session.windowSlide().has_value());
    endShow_->setEnabled(showing);
}

void DocumentCommands::setViewType(PpViewType viewType) {
    reportingErrors(&view_, [&] { watcher_.session().setViewType(viewType); });
}

void DocumentCommands::setZoom(std::optional<double> factor) {
    view_.normalView().setZoom(factor);
    // The watcher's connected signals do not cover a zoom change, so refresh is called here.
    refresh();
}

void DocumentCommands::startShow(bool fromCurrent) {
    server::PresentationSession& session = watcher_.session();
    reportingErrors(&view_, [&] {
        const std::optional<Slide> current = fromCurrent ? session.windowSlide() : std::nullopt;
        // From Beginning, or a window with no current slide, passes index 0.
        session.startSlideShow(current ? current->index() : 0);
    });
}

} // namespace office::view
