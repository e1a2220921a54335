#pragma once

// The slide sorter view of a document window: every slide as a thumbnail in a grid. A double
// click on a slide, or Enter, switches the window to the normal view on that slide.

#include "office/view/SessionWatcher.h"
#include "office/view/ThumbnailCache.h"

#include <QWidget>

class QListView;

namespace office::view {

class SlideSorterView : public QWidget {
    Q_OBJECT
public:
    SlideSorterView(SessionWatcher& watcher, ThumbnailCache& thumbnails, QWidget* parent = nullptr);

    QListView& grid() const { return *grid_; }

    // Switches the window to the normal view on the slide at a 0-based position.
    void openSlide(int position);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    SessionWatcher& watcher_;
    QListView* grid_;
};

} // namespace office::view
