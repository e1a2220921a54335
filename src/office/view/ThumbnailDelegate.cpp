/*
 * Lays out and paints one slide-list item. sizeHint and the two rect helpers share the padding and
 * number constants, so an item is always large enough for the thumbnail and its number box. paint
 * then draws the image, the frame and the number into those rects, reading the image and the
 * hidden flag from the model's roles on every paint.
 */
#include "office/view/ThumbnailDelegate.h"

#include "office/view/SlideListModel.h"
#include "office/view/ViewStyle.h"

#include <QPainter>

namespace office::view {
namespace {

constexpr int kPadding = 8;
constexpr int kNumberWidth = 28;
constexpr int kNumberHeight = 22;
constexpr int kSelectedFrame = 3;

} // namespace

ThumbnailDelegate::ThumbnailDelegate(QSize thumbnail, Numbering numbering, QObject* parent)
    : QStyledItemDelegate(parent), thumbnail_(thumbnail), numbering_(numbering) {}

QSize ThumbnailDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
    // For a 200x150 thumbnail: Beside gives 28 + 200 + 16 = 244 by 150 + 16 = 166; Below gives 200
    // + 16 = 216 by 150 + 22 + 16 = 188.
    if (numbering_ == Numbering::Beside)
        return {kNumberWidth + thumbnail_.width() + 2 * kPadding,
                thumbnail_.height() + 2 * kPadding};
    return {thumbnail_.width() + 2 * kPadding, thumbnail_.height() + kNumberHeight + 2 * kPadding};
}

QRect ThumbnailDelegate::thumbnailRect(const QRect& itemRect) const {
    // The thumbnail sits kPadding below the item's top. With Beside numbering it also sits to the
    // right of the number column.
    const int left = numbering_ == Numbering::Beside ? kNumberWidth + kPadding : kPadding;
    return {itemRect.topLeft() + QPoint(left, kPadding), thumbnail_};
}

QRect ThumbnailDelegate::numberRect(const QRect& itemRect) const {
    // The number column is half a padding narrower than kNumberWidth, which leaves a gap between
    // the right-aligned number and the thumbnail.
    if (numbering_ == Numbering::Beside)
        return {itemRect.left(), itemRect.top() + kPadding, kNumberWidth - kPadding / 2,
                kNumberHeight};
    // QRect::bottom() is inclusive, so the number box starts on the row under the thumbnail. It
    // spans the whole item width, so centred text lines up under the thumbnail.
    return {itemRect.left(), thumbnailRect(itemRect).bottom() + 1, itemRect.width(), kNumberHeight};
}

void ThumbnailDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    const QRect box = thumbnailRect(option.rect);
    const QImage image = index.data(SlideListModel::ThumbnailRole).value<QImage>();
    const bool hidden = index.data(SlideListModel::HiddenRole).toBool();
    // White goes down first, so a null image (not drawn yet) shows as a blank slide and a dimmed
    // hidden slide fades toward white.
    painter->fillRect(box, Qt::white);
    painter->setOpacity(hidden ? 0.4 : 1.0);
    if (!image.isNull())
        painter->drawImage(box, image);
    // Back to full opacity, so the frame and the number of a hidden slide are not dimmed.
    painter->setOpacity(1.0);

    const bool selected = option.state.testFlag(QStyle::State_Selected);
    const int frame = selected ? kSelectedFrame : 1;
    painter->setPen(QPen(selected ? style::kAccent : style::kSlideFrame, frame, Qt::SolidLine,
                         Qt::SquareCap, Qt::MiterJoin));
    painter->setBrush(Qt::NoBrush);
    // The pen is centred on the path. Growing the rect by half the pen width on each side puts the
    // whole stroke outside the box, so a 3-pixel selection frame never covers the image.
    const qreal half = frame / 2.0;
    painter->drawRect(QRectF(box).adjusted(-half, -half, half, half));

    painter->setPen(selected ? style::kAccent : style::kQuietText);
    QFont number = option.font;
    number.setStrikeOut(hidden);
    painter->setFont(number);
    const Qt::Alignment alignment = numbering_ == Numbering::Beside
                                        ? Qt::AlignRight | Qt::AlignTop
                                        : Qt::AlignHCenter | Qt::AlignVCenter;
    painter->drawText(numberRect(option.rect), alignment, index.data(Qt::DisplayRole).toString());
    // Restoring drops the pen, font, opacity and render hints before the next item is painted with
    // the same painter.
    painter->restore();
}

} // namespace office::view
