#pragma once

// The normal view of a document window: the slide list with thumbnails on the left, the slide
// the window shows on the right. Picking a slide in the list, or PageUp and PageDown, go to
// another slide through the server; the list and the slide follow whatever the server shows.

#include "office/view/SessionWatcher.h"
#include "office/view/SlidePicture.h"
#include "office/view/ThumbnailCache.h"

#include <QWidget>

#include <optional>

class QListView;
class QScrollArea;

namespace office::view {

class SlideCanvas;
class SlideListModel;

class NormalView : public QWidget {
    Q_OBJECT
public:
    NormalView(SessionWatcher& watcher, SlidePictures& pictures, ThumbnailCache& thumbnails,
               QWidget* parent = nullptr);

    SlideCanvas& canvas() const { return *canvas_; }
    QListView& slideList() const { return *list_; }

    // Fits the slide into the view (nothing) or shows it at a zoom factor (1 = 100%).
    void setZoom(std::optional<double> factor);
    std::optional<double> zoom() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The 0-based position of the slide the window shows.
    std::optional<std::size_t> shownPosition() const;
    void goToRow(int row);
    void stepBy(int slides);
    void followServer();

    SessionWatcher& watcher_;
    SlideListModel* model_;
    QListView* list_;
    QScrollArea* scroller_;
    SlideCanvas* canvas_;
};

} // namespace office::view
