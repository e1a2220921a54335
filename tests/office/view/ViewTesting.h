#pragma once

// Shared by the views' tests: a corpus deck open on a server application of its own, widgets
// shown offscreen at a fixed size, waiting on the event loop, and grabs saved for looking at.

#include "support/Corpus.h"
#include "support/EventQueue.h"
#include "support/ScratchFolder.h"
#include "support/Screenshots.h"

#include "office/server/Application.h"
#include "office/view/SlideListModel.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QColor>
#include <QImage>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace viewtest {

namespace fs = std::filesystem;

using testsupport::drainEventQueue;
using testsupport::saveScreenshot;
using testsupport::ScratchFolder;

inline fs::path deck(const std::string& name) {
    return testsupport::corpusFile("pptx/" + name);
}

// A corpus deck open on an application of its own.
struct OpenDeck {
    std::shared_ptr<office::server::Application> application =
        office::server::Application::create();
    PowerPoint::PresentationRef presentation;
    std::shared_ptr<office::server::PresentationSession> session;

    explicit OpenDeck(const std::string& name,
                      office::server::OpenMode mode = office::server::OpenMode::Editing)
        : presentation(application->openPresentation(deck(name), mode)),
          session(application->sessionOf(presentation)) {}
};

// Shows `widget` offscreen at `size` and lets it lay itself out and paint.
inline void showAt(QWidget& widget, QSize size = {1000, 700}) {
    widget.resize(size);
    widget.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&widget));
    QApplication::processEvents();
}

// Runs the event loop until `done` holds; false when it did not within a generous time.
inline bool waitFor(const std::function<bool()>& done) {
    return QTest::qWaitFor(done, 20000);
}

// Waits until every slide of an item view of slides shows its thumbnail.
inline bool waitForThumbnails(QAbstractItemView& view) {
    return waitFor([&view] {
        const QAbstractItemModel& slides = *view.model();
        for (int row = 0; row < slides.rowCount(); ++row) {
            if (slides.index(row, 0)
                    .data(office::view::SlideListModel::ThumbnailRole)
                    .value<QImage>()
                    .isNull())
                return false;
        }
        return true;
    });
}

// The pixels of `area` in `image` that are clearly the views' accent blue.
inline int accentPixels(const QImage& image, const QRect& area) {
    int count = 0;
    for (int y = std::max(0, area.top()); y <= std::min(image.height() - 1, area.bottom()); ++y) {
        for (int x = std::max(0, area.left()); x <= std::min(image.width() - 1, area.right());
             ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel.blue() > 150 && pixel.blue() - pixel.red() > 80 && pixel.green() < 160)
                ++count;
        }
    }
    return count;
}

} // namespace viewtest
