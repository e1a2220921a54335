#pragma once

// The commands of a document shown in a view: switch between the normal and the slide sorter
// view, zoom the slide, start and end the slide show. They act on the server and stay enabled
// and checked as its state allows; menu bars and tool bars take them from here.

#include "office/view/SessionWatcher.h"

#include <QObject>

#include <vector>

class QAction;
class QActionGroup;
class QMenuBar;
class QToolBar;

namespace office::view {

class DocumentView;

class DocumentCommands : public QObject {
    Q_OBJECT
public:
    // The zoom factors offered besides fitting the slide to the window.
    static const std::vector<int>& zoomPercentages();

    DocumentCommands(DocumentView& view, SessionWatcher& watcher);

    QAction& normalView() const { return *normal_; }
    QAction& slideSorterView() const { return *sorter_; }
    QAction& zoomToFit() const { return *fit_; }
    // The action that zooms to `percent`; null for a factor that is not offered.
    QAction* zoomTo(int percent) const;
    QAction& showFromBeginning() const { return *fromBeginning_; }
    QAction& showFromCurrent() const { return *fromCurrent_; }
    QAction& endShow() const { return *endShow_; }

    // Adds the menus "View", "Zoom" and "Slide Show".
    void addMenusTo(QMenuBar& menuBar) const;
    // Adds the buttons for the views and the slide show.
    void addButtonsTo(QToolBar& toolBar) const;

    // Brings enabled and checked states up to date with the server.
    void refresh();

private:
    QAction* makeAction(const QString& text, QActionGroup* group = nullptr);
    void setViewType(PowerPoint::PpViewType viewType);
    void setZoom(std::optional<double> factor);
    void startShow(bool fromCurrent);

    DocumentView& view_;
    SessionWatcher& watcher_;
    QAction* normal_;
    QAction* sorter_;
    QAction* fit_;
    std::vector<QAction*> zooms_;
    QAction* fromBeginning_;
    QAction* fromCurrent_;
    QAction* endShow_;
};

} // namespace office::view
