#pragma once

// Paints a row of a SlideListModel as a slide thumbnail with its number: beside it in the slide
// list of the normal view, below it in the grid of the slide sorter. A thumbnail still being
// drawn shows as a blank slide; a slide hidden from the slide show is dimmed and its number
// struck through.

#include <QSize>
#include <QStyledItemDelegate>

namespace office::view {

class ThumbnailDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    enum class Numbering { Beside, Below };

    // `thumbnail` is the size thumbnails are shown at.
    ThumbnailDelegate(QSize thumbnail, Numbering numbering, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    // Where the thumbnail and the number go in an item of `itemRect`.
    QRect thumbnailRect(const QRect& itemRect) const;
    QRect numberRect(const QRect& itemRect) const;

    QSize thumbnail_;
    Numbering numbering_;
};

} // namespace office::view
