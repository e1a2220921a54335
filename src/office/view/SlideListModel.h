#pragma once

// The slides of a presentation as a list for item views: one row per slide in slide order, with
// its number, name and thumbnail. Rows follow the session as slides are added or the
// presentation is closed; a row's thumbnail follows the cache.

#include "office/view/SessionWatcher.h"
#include "office/view/ThumbnailCache.h"

#include <QAbstractListModel>

namespace office::view {

class SlideListModel : public QAbstractListModel {
    Q_OBJECT
public:
    static constexpr int SlideIdRole = Qt::UserRole + 1;
    // The thumbnail as a QImage; empty while it is being drawn.
    static constexpr int ThumbnailRole = Qt::UserRole + 2;
    // True for a slide hidden from the slide show.
    static constexpr int HiddenRole = Qt::UserRole + 3;

    SlideListModel(SessionWatcher& watcher, ThumbnailCache& thumbnails, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // The row of the slide with this id; invalid when no slide has it.
    QModelIndex indexOfSlide(quint32 slideId) const;

private:
    void thumbnailChanged(quint32 slideId);

    SessionWatcher& watcher_;
    ThumbnailCache& thumbnails_;
};

} // namespace office::view
