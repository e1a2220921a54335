/*
 * Hands targets to the desktop through Qt, turning text with a URL scheme into a URL and anything
 * else into a local file URL. shell and setShell choose or replace the implementation through the
 * service seam.
 */
#include "platform/Shell.h"

#include <QDesktopServices>
#include <QUrl>

namespace platform {

namespace {

bool isAsciiLetter(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// "https:" or "mailto:" and the like; a single letter before the colon is a drive, not a scheme.
bool hasScheme(const QString& target) {
    const qsizetype colon = target.indexOf(u':');
    // Needs at least two characters before the colon, so "C:\\x" is taken as a path while "ab:x"
    // may have a scheme.
    if (colon < 2 || !isAsciiLetter(target[0]))
        return false;
    for (qsizetype i = 1; i < colon; ++i) {
        const QChar c = target[i];
        if (!isAsciiLetter(c) && !(c >= u'0' && c <= u'9') && c != u'+' && c != u'-' && c != u'.')
            return false;
    }
    return true;
}

} // namespace

bool Shell::MailTo(const std::string& address) {
    return Open("mailto:" + address);
}

bool QtShell::Open(const std::string& target) {
    const QString text = QString::fromStdString(target);
    // Text without a scheme, such as "/home/me/a.pdf", becomes a file URL.
    const QUrl url = hasScheme(text) ? QUrl(text) : QUrl::fromLocalFile(text);
    return url.isValid() && QDesktopServices::openUrl(url);
}

Shell& shell() {
    return currentService<Shell, QtShell>();
}

void setShell(Shell* replacement) {
    installedService<Shell>() = replacement;
}

} // namespace platform
