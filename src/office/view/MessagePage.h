#pragma once

// A page that says something in place of a document: why a file cannot be shown, that it opened
// in a window of its own, that it is being opened. A headline over a quieter text, both wrapped
// to a readable width and centred.

#include <QWidget>

namespace office::view {

class MessagePage : public QWidget {
    Q_OBJECT
public:
    explicit MessagePage(QWidget* parent = nullptr);

    // Both are shown as plain text, never read as markup.
    void setMessage(const QString& headline, const QString& detail);
    const QString& headline() const { return headline_; }
    const QString& detail() const { return detail_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString headline_;
    QString detail_;
};

} // namespace office::view
