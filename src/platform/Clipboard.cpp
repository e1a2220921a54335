#include "platform/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace platform {

std::string QtClipboard::Text() const {
    return QGuiApplication::clipboard()->text().toStdString();
}

void QtClipboard::SetText(const std::string& text) {
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

Clipboard& clipboard() {
    return currentService<Clipboard, QtClipboard>();
}

void setClipboard(Clipboard* replacement) {
    installedService<Clipboard>() = replacement;
}

} // namespace platform
