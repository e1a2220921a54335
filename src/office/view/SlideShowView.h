#pragma once

// The slide show window: the show's slide filling the area on black. Right, Space, PageDown,
// Enter and a click move on; Left, PageUp and Backspace go back; Esc ends the show. After the
// last slide a black screen says the show has ended, and one more step ends it.

#include "office/view/SessionWatcher.h"
#include "office/view/SlidePicture.h"

#include <QImage>
#include <QWidget>

#include <optional>

namespace office::view {

class SlideShowView : public QWidget {
    Q_OBJECT
public:
    SlideShowView(SessionWatcher& watcher, SlidePictures& pictures, QWidget* parent = nullptr);

    void advance();
    void goBack();
    // Ends the show as the server's View.Exit does.
    void exitShow();

    // True while the black screen after the last slide is shown.
    bool showingEnd() const { return showingEnd_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    bool running() const;
    std::optional<Slide> shownSlide() const;
    // The position of the first slide not hidden from `from` on in the direction of `step`
    // (1 or -1), when there is one.
    std::optional<std::size_t> shownFrom(std::size_t from, int step) const;

    SessionWatcher& watcher_;
    bool showingEnd_ = false;
    ShownSlideImage image_;
};

} // namespace office::view
