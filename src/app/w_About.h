#pragma once

// The about box: the product's name, icon and version, and how to reach its makers.

#include <QDialog>

#include <string>

class QLabel;
class QPushButton;

class TfrmAbout : public QDialog {
public:
    explicit TfrmAbout(QWidget* Owner = nullptr);

    // The version shown; set by the caller before the box is shown.
    std::string FVersion;

    // Puts the version into its label.
    void FormShow();
    // Starts a mail to the support address.
    void Label1Click();
    // Opens the web site.
    void labWebSiteClick();

    QLabel* const ProgramIcon;
    QLabel* const ProductName;
    QLabel* const Version;
    QLabel* const Comments;
    QLabel* const Label1;
    QLabel* const labWebSite;
    QPushButton* const OKButton;

protected:
    void showEvent(QShowEvent* Event) override;
};
