/*
 * Serves the session's slides to item views, reading each value from the session's document at the
 * moment it is asked, so the model holds no copy of the slides. Added slides or a closed session
 * reset the whole model; a new or dropped thumbnail refreshes only its row, and only for
 * ThumbnailRole.
 */
#include "office/view/SlideListModel.h"

#include "office/view/SlidePicture.h"

#include <QString>

namespace office::view {

SlideListModel::SlideListModel(SessionWatcher& watcher, ThumbnailCache& thumbnails, QObject* parent)
    : QAbstractListModel(parent), watcher_(watcher), thumbnails_(thumbnails) {
    // The model has nothing of its own to rebuild, so a reset just makes the views ask again.
    const auto reset = [this] {
        beginResetModel();
        endResetModel();
    };
    connect(&watcher_, &SessionWatcher::slidesChanged, this, reset);
    connect(&watcher_, &SessionWatcher::closed, this, reset);
    connect(&thumbnails_, &ThumbnailCache::thumbnailChanged, this,
            &SlideListModel::thumbnailChanged);
}

int SlideListModel::rowCount(const QModelIndex& parent) const {
    const server::PresentationSession& session = watcher_.session();
    // The list is flat, so a valid parent has no rows, and a closed session has none.
    if (parent.isValid() || !session.isOpen())
        return 0;
    return static_cast<int>(session.document().slideCount());
}

QVariant SlideListModel::data(const QModelIndex& index, int role) const {
    // Checking against rowCount also refuses every row while the session is closed.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const Slide slide = watcher_.session().document().slide(static_cast<std::size_t>(index.row()));
    switch (role) {
    case Qt::DisplayRole:
        // Rows count from 0 and slide numbers from 1: row 0 shows "1".
        return QString::number(index.row() + 1);
    case Qt::ToolTipRole:
        return QString::fromStdString(slide.name());
    case SlideIdRole:
        return slide.id();
    case ThumbnailRole:
        // A miss queues the thumbnail in the cache; an empty image is returned until
        // thumbnailChanged refreshes the row.
        if (const std::optional<QImage> thumbnail = thumbnails_.thumbnail(slide.id()))
            return *thumbnail;
        return QImage();
    case HiddenRole:
        return slide.hidden();
    default:
        return {};
    }
}

QModelIndex SlideListModel::indexOfSlide(quint32 slideId) const {
    const server::PresentationSession& session = watcher_.session();
    if (!session.isOpen())
        return {};
    const std::optional<Slide> slide = session.document().findSlideById(slideId);
    // A slide's row is its index in the document.
    return slide ? index(static_cast<int>(slide->index())) : QModelIndex();
}

void SlideListModel::thumbnailChanged(quint32 slideId) {
    const QModelIndex row = indexOfSlide(slideId);
    if (row.isValid())
        emit dataChanged(row, row, {ThumbnailRole});
}

} // namespace office::view
