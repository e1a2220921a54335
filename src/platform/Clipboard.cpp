/*
 * Backs the Clipboard seam with Qt's application clipboard, converting between std::string and
 * QString as UTF-8, and resolves clipboard() through the service seam.
 */
#include "platform/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace platform {

std::string QtClipboard::Text() const {
    return QGuiApplication::clipboard()->text().toStdString();
}

void QtClipboard::SetText(const std::string& text) {
    // Setting text alone replaces whatever forms were on the clipboard, HTML included.
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

void QtClipboard::SetTextAndHtml(const std::string& text, const std::string& html) {
    auto* data = new QMimeData; // the clipboard takes it over
    data->setText(QString::fromStdString(text));
    data->setHtml(QString::fromStdString(html));
    QGuiApplication::clipboard()->setMimeData(data);
}

std::string QtClipboard::Html() const {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    // A null mimeData, or one without HTML, gives an empty string.
    return data && data->hasHtml() ? data->html().toStdString() : std::string();
}

Clipboard& clipboard() {
    return currentService<Clipboard, QtClipboard>();
}

void setClipboard(Clipboard* replacement) {
    installedService<Clipboard>() = replacement;
}

} // namespace platform
