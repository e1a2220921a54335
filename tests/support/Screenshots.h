#pragma once

// Pictures of widgets for a person to look at, written only where DOVUDOR_SCREENSHOT_DIR points,
// so that an ordinary test run leaves no files behind.

#include <QString>
#include <QWidget>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace testsupport {

// Saves a grab of `widget` as <DOVUDOR_SCREENSHOT_DIR>/<name>.png; does nothing when unset.
inline void saveScreenshot(QWidget& widget, const std::string& name) {
    const char* folder = std::getenv("DOVUDOR_SCREENSHOT_DIR");
    if (!folder || !*folder)
        return;
    const std::filesystem::path file = std::filesystem::path(folder) / (name + ".png");
    widget.grab().save(QString::fromStdString(file.string()));
}

} // namespace testsupport
