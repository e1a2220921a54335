#pragma once

// A presentation opened in a window of its own, as the office suite opens a document whose type
// is set to stay out of the browser: a top-level window with the document's menus and views.
// Closing the window closes the presentation.

#include "office/server/Application.h"

#include <QWidget>

#include <memory>

namespace office::view {

class DocumentView;

class SeparateDocumentWindow : public QWidget {
    Q_OBJECT
public:
    // `parent` only ties the window's lifetime to it; the window stands on its own on screen.
    SeparateDocumentWindow(std::shared_ptr<server::Application> application,
                           PowerPoint::PresentationRef presentation, QWidget* parent = nullptr);
    ~SeparateDocumentWindow() override;

    DocumentView& documentView() const { return *view_; }
    const PowerPoint::PresentationRef& presentation() const { return presentation_; }

private:
    std::shared_ptr<server::Application> application_;
    PowerPoint::PresentationRef presentation_;
    DocumentView* view_;
};

} // namespace office::view
