/*
 * Paints a headline and a smaller, quieter detail as plain text, word-wrapped in one centred
 * column on the work-area colour; setMessage stores both and schedules a repaint.
 */
#include "office/view/MessagePage.h"

#include "office/view/ViewStyle.h"

#include <QPainter>

#include <algorithm>

namespace office::view {
namespace {

constexpr int kMaxTextWidth = 720;
constexpr int kGap = 12;
constexpr int kFlags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap;

} // namespace

MessagePage::MessagePage(QWidget* parent) : QWidget(parent) {}

void MessagePage::setMessage(const QString& headline, const QString& detail) {
    headline_ = headline;
    detail_ = detail;
    update();
}

void MessagePage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), style::kWorkArea);

    QFont large = font();
    large.setPointSizeF(large.pointSizeF() * 1.5);
    // At most 720 wide with 24 left on each side: a 600-wide page gives a 552-wide column at x 24.
    const int width = std::min(kMaxTextWidth, this->width() - 48);
    const QRect column((this->width() - width) / 2, 0, width, height());
    const QRect headline = QFontMetrics(large).boundingRect(column, kFlags, headline_);
    const QRect detail = fontMetrics().boundingRect(column, kFlags, detail_);

    // The text sits a little above the middle, where the eye looks first.
    const int top = std::max(0, (height() - headline.height() - kGap - detail.height()) * 2 / 5);
    painter.setFont(large);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(column.adjusted(0, top, 0, 0), kFlags, headline_);
    painter.setFont(font());
    painter.setPen(style::kQuietText);
    painter.drawText(column.adjusted(0, top + headline.height() + kGap, 0, 0), kFlags, detail_);
}

} // namespace office::view
