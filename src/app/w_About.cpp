/*
 * Builds the about box once in the constructor and refreshes only its version line each time the
 * program shows it. The two link labels have a dummy target, so a click only raises linkActivated,
 * which the constructor routes to Label1Click and labWebSiteClick; these hand the support address
 * and the web site to the platform shell. FVersion has to be set before the box is shown, because
 * showEvent copies it into the Version label at that moment.
 */
#include "app/w_About.h"

#include "app/w_Settings.h"
#include "platform/Icons.h"
#include "platform/Shell.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

// A label that looks and acts as a link: blue, underlined, with the hand cursor.
QLabel* NewLinkLabel(const QString& Text, QWidget* Parent) {
    auto* Label = new QLabel(Parent);
    Label->setTextFormat(Qt::RichText);
    // The text is HTML-escaped before it goes into the anchor, so a < or & in it shows as written
    // instead of being read as markup.
    Label->setText(
        QString("<a href=\"#\" style=\"color:#0645ad;\">%1</a>").arg(Text.toHtmlEscaped()));
    Label->setCursor(Qt::PointingHandCursor);
    return Label;
}

} // namespace

TfrmAbout::TfrmAbout(QWidget* Owner)
    : QDialog(Owner), ProgramIcon(new QLabel(this)), ProductName(new QLabel("Dovudor", this)),
      Version(new QLabel(this)), Comments(new QLabel(settings::MakerNotice, this)),
      Label1(NewLinkLabel(QString("email: ") + settings::SupportMail, this)),
      labWebSite(NewLinkLabel(settings::WebSite, this)), OKButton(new QPushButton("OK", this)) {
    setWindowTitle("About Dovudor");
    setFixedSize(373, 317);

    ProgramIcon->setPixmap(platform::applicationIcon().pixmap(128, 128));
    ProgramIcon->setFixedSize(128, 128);
    QFont Bold = ProductName->font();
    Bold.setBold(true);
    Bold.setPointSizeF(Bold.pointSizeF() * 1.5);
    ProductName->setFont(Bold);
    Comments->setWordWrap(true);

    auto* Panel1 = new QFrame(this);
    Panel1->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    auto* Grid = new QGridLayout(Panel1);
    Grid->setContentsMargins(8, 8, 8, 8);
    // The icon spans rows 0 and 1, the name sits at the bottom of row 0 and the version at the top
    // of row 1, so the two lines hug each other beside the icon.
    Grid->addWidget(ProgramIcon, 0, 0, 2, 1);
    Grid->addWidget(ProductName, 0, 1, Qt::AlignBottom);
    Grid->addWidget(Version, 1, 1, Qt::AlignTop);
    Grid->addWidget(Comments, 2, 0, 1, 2);
    Grid->addWidget(Label1, 3, 0, 1, 2);
    Grid->addWidget(labWebSite, 4, 0, 1, 2);
    // The stretch on the empty row 5 takes the spare height, keeping rows 0 to 4 packed at the top
    // of the panel.
    Grid->setRowStretch(5, 1);
    Grid->setColumnStretch(1, 1);
    Grid->setHorizontalSpacing(16);

    OKButton->setDefault(true);
    OKButton->setFixedSize(75, 25);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(Label1, &QLabel::linkActivated, this, [this] { Label1Click(); });
    connect(labWebSite, &QLabel::linkActivated, this, [this] { labWebSiteClick(); });

    auto* Layout = new QVBoxLayout(this);
    Layout->setContentsMargins(8, 8, 8, 8);
    Layout->addWidget(Panel1, 1);
    Layout->addWidget(OKButton, 0, Qt::AlignHCenter);
}

void TfrmAbout::FormShow() {
    Version->setText(QString::fromStdString("Version " + FVersion));
}

void TfrmAbout::Label1Click() {
    platform::shell().MailTo(settings::SupportMail);
}

void TfrmAbout::labWebSiteClick() {
    platform::shell().Open(settings::WebSite);
}

void TfrmAbout::showEvent(QShowEvent* Event) {
    // A spontaneous show, one the window system makes on its own, does not copy FVersion again;
    // only a show the program asks for does.
    if (!Event->spontaneous())
        FormShow();
    QDialog::showEvent(Event);
}
