/*
 * Builds and runs the batch picture import dialog. The user adds files to a checkable list,
 * reorders them, previews one at a time, picks shape or background import, and chooses a
 * predefined or custom grid layout. FFilePaths holds the full paths in step with the list's rows,
 * so adding, clearing and reordering always change both together. GetCheckedFiles then reads paths
 * by row index. Layout icons are drawn once, at construction, from the same TLayoutFactory that
 * places the pictures. The Import button writes the chosen layout into the caller's TLayout before
 * the dialog is accepted.
 */
#include "import/w_frmImportPicture.h"

#include "import/JpegImage.h"
#include "import/PreviewPicture.h"
#include "powerpoint/w_Layout.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>

#include <cmath>

namespace {

// Side length, in pixels, of each layout icon and of the box that shows it.
constexpr int kIconSize = 72;
// The longest side a preview is given; a smaller picture keeps its own size.
constexpr int kPreviewSide = 273;
// Bounds of the custom grid's row and column counts, used both by the spin boxes and by
// SpinValue's clamping.
constexpr int kGridMin = 1;
constexpr int kGridMax = 10;

// The combo index is used directly as the layout kind, so these entries follow the kinds up to
// lkFourPicture, with the custom entry after them.
const char* const kLayoutEntries[] = {
    "1 Picture", "2 picture", "2 Left diagonal Picture", "2 Right diagonal Picture", "3 picture",
    "4 picture", "Custom..."};

// A small picture symbol, a landscape with a sun, filling `Box`.
void DrawPictureSymbol(QPainter& Painter, const QRectF& Box) {
    Painter.setPen(QColor(0x40, 0x40, 0x40));
    Painter.setBrush(QColor(0xCF, 0xE6, 0xFF));
    Painter.drawRect(Box);
    // The sun's diameter is a quarter of the box's shorter side, so a 40 by 30 box gets a
    // 7.5-pixel sun near its top right corner.
    const double Sun = std::min(Box.width(), Box.height()) / 4;
    Painter.setPen(Qt::NoPen);
    Painter.setBrush(QColor(0xF5, 0xC0, 0x1F));
    Painter.drawEllipse(QRectF(Box.right() - 1.5 * Sun, Box.top() + Sun / 2, Sun, Sun));
    Painter.setBrush(QColor(0x3C, 0x8D, 0x3C));
    // A triangle from bottom left, up to a peak 40% across and 45% down, then to bottom right,
    // inset one pixel at each side.
    const QPointF Hill[] = {{Box.left() + 1, Box.bottom()},
                            {Box.left() + Box.width() * 0.4, Box.top() + Box.height() * 0.45},
                            {Box.right() - 1, Box.bottom()}};
    Painter.drawPolygon(Hill, 3);
}

// The icon of a predefined layout: a slide with a picture symbol at each of its rectangles, drawn
// from the layout itself so that icon and placement cannot disagree.
QPixmap LayoutIcon(int Kind) {
    TLayout Layout;
    // Built into a throwaway layout only so that its rectangles can be read.
    TLayoutFactory::Build(Layout, Kind, 1, 1);
    QPixmap Icon(kIconSize, kIconSize);
    Icon.fill(Qt::white);
    QPainter Painter(&Icon);
    Painter.setRenderHint(QPainter::Antialiasing);
    // The slide outline sits 4 pixels in from the sides and 10 from the top and bottom, which is
    // 64 by 52 in a 72-pixel icon. The pictures sit 4 pixels further in.
    const QRectF Slide(4, 10, kIconSize - 8, kIconSize - 20);
    Painter.setPen(QColor(0x80, 0x80, 0x80));
    Painter.drawRect(Slide);
    const QRectF Area = Slide.adjusted(4, 4, -4, -4);
    for (int32_t i = 0; i < Layout.RectangleCount(); ++i) {
        const TShapeRect& R = Layout.Rectangle(i);
        // Ratios map into the inner area: LeftRatio 0.5 with WidthRatio 0.5 covers the right half,
        // 28 pixels of the 56-pixel width.
        const QRectF Box(Area.left() + Area.width() * R.LeftRatio,
                         Area.top() + Area.height() * R.TopRatio, Area.width() * R.WidthRatio,
                         Area.height() * R.HeightRatio);
        // Shrunk by 1.5 pixels on each side so that neighbouring pictures keep a visible gap.
        DrawPictureSymbol(Painter, Box.adjusted(1.5, 1.5, -1.5, -1.5));
    }
    return Icon;
}

std::vector<QPixmap> LayoutIcons() {
    std::vector<QPixmap> Icons;
    // One icon per predefined kind; the custom entry has no icon, so the icon box stays blank for
    // it.
    for (int Kind = lkOnePicture; Kind <= lkFourPicture; ++Kind)
        Icons.push_back(LayoutIcon(Kind));
    return Icons;
}

// Shows the icon of the chosen layout.
class TLayoutIconBox : public QWidget {
public:
    // Keeps references, not copies, so the icon vector and the combo box must outlive this widget.
    TLayoutIconBox(const std::vector<QPixmap>& Icons, const QComboBox& Chooser, QWidget* Parent)
        : QWidget(Parent), FIcons(Icons), FChooser(Chooser) {}

protected:
    void paintEvent(QPaintEvent*) override {
        const int Index = FChooser.currentIndex();
        // Index -1, or any index past the icons such as the custom entry, leaves the box blank.
        if (Index < 0 || Index >= static_cast<int>(FIcons.size()))
            return;
        QPainter(this).drawPixmap(0, 0, FIcons[static_cast<std::size_t>(Index)]);
    }

private:
    const std::vector<QPixmap>& FIcons;
    const QComboBox& FChooser;
};

QSpinBox* NewGridSpin(QWidget* Parent) {
    auto* Spin = new QSpinBox(Parent);
    Spin->setRange(kGridMin, kGridMax);
    Spin->setValue(kGridMin);
    // A value outside the range becomes the nearer bound when the field loses the focus.
    Spin->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    return Spin;
}

} // namespace

// The child widgets are parented to the dialog or to one of its groups. FJpegImage is owned
// through a unique_ptr and reused for every preview load.
TfrmImportPicture::TfrmImportPicture(TLayout& Layout, TErrorReport Report, QWidget* Parent)
    : QDialog(Parent), Label1(new QLabel("You can open multiple Picture files", this)),
      btnSelectPic(new QPushButton("Select Pictrue ...", this)),
      btnClear(new QPushButton("Clear File List", this)),
      grpImportType(new QGroupBox("Import Type", this)), grpImportTypeItems(new QButtonGroup(this)),
      chklstFiles(new QListWidget(this)), btnUp(new QToolButton(this)),
      btnDown(new QToolButton(this)), grpPicView(new QGroupBox("Picture Preview", this)),
      img(new QLabel(grpPicView)), labLayout(new QLabel("Layout:", this)),
      combLayout(new QComboBox(this)), pnlPic(new QFrame(this)),
      PaintBox1(new TLayoutIconBox(ImageList1, *combLayout, pnlPic)), pnlCustom(new QFrame(this)),
      spRow(NewGridSpin(pnlCustom)), spColumn(NewGridSpin(pnlCustom)),
      labGrdCount(new QLabel(pnlCustom)), GroupBox2(new QGroupBox("Check", this)),
      btnCheckAll(new QPushButton("Check All", GroupBox2)),
      btnUnCheckAll(new QPushButton("UnCheck All", GroupBox2)),
      btnImport(new QPushButton("Import", this)), btnCancel(new QPushButton("Cancel", this)),
      ImageList1(LayoutIcons()), FLayout(Layout), FReport(std::move(Report)),
      FJpegImage(std::make_unique<JpegImage>()) {
    setObjectName("frmImportPicture");
    setWindowTitle("Batch  Picture Import");
    setFont(QFont("MS Sans Serif", 8));
    // The size is fixed because LayOut places every control at absolute coordinates within 573 by
    // 440.
    setFixedSize(573, 440);
    LayOut();
    BindHandlers();

    // dlgPicOpen is set up once here and reused by every Select click; multi-select lets one click
    // add several files.
    dlgPicOpen.parent = this;
    dlgPicOpen.defaultExt = "*.jpg";
    dlgPicOpen.options = platform::AllowMultiSelect | platform::FileMustExist |
                         platform::PathMustExist | platform::HideReadOnly;
    dlgPicOpen.filter =
        "All (*.jpg;*.jpeg;*.jpg;*.jpeg;*.bmp;*.ico;*.emf;*.wmf;*.gif)|*.jpg;*.jpeg;*.jpg;*.jpeg;"
        "*.bmp;*.emf;*.wmf;*.gif|JPEG Image File (*.jpg)|*.jpg|JPEG Image File (*.jpeg)|*.jpeg|"
        "JPEG Image File (*.jpg)|*.jpg|JPEG Image File (*.jpeg)|*.jpeg|Bitmaps (*.bmp)|*.bmp|"
        "Enhanced Metafiles (*.emf)|*.emf|Metafiles (*.wmf)|*.wmf";
    dlgPicOpen.filterIndex = 1;
    // Brings FAsBackground and the layout controls in line with the radio button that LayOut
    // checked.
    ApplyImportType();
}

TfrmImportPicture::~TfrmImportPicture() = default;

void TfrmImportPicture::LayOut() {
    QFont Bold = Label1->font();
    Bold.setBold(true);
    Label1->setFont(Bold);
    Label1->setGeometry(8, 8, 257, 16);
    btnSelectPic->setGeometry(8, 30, 121, 25);
    btnClear->setGeometry(136, 30, 121, 25);

    grpImportType->setGeometry(8, 62, 257, 44);
    const char* const Types[] = {"As Shape", "As Background"};
    for (int i = 0; i < 2; ++i) {
        auto* Item = new QRadioButton(Types[i], grpImportType);
        Item->setGeometry(12 + 120 * i, 18, 112, 20);
        // Ids 0 and 1 are what ApplyImportType reads: 0 means As Shape, and any other id means
        // background.
        grpImportTypeItems->addButton(Item, i);
    }
    grpImportTypeItems->button(0)->setChecked(true);

    chklstFiles->setGeometry(8, 114, 217, 190);
    chklstFiles->setSelectionMode(QAbstractItemView::SingleSelection);
    btnUp->setArrowType(Qt::UpArrow);
    btnUp->setGeometry(232, 170, 25, 25);
    btnUp->setToolTip("Move the selected file up");
    btnDown->setArrowType(Qt::DownArrow);
    btnDown->setGeometry(232, 206, 25, 25);
    btnDown->setToolTip("Move the selected file down");

    GroupBox2->setGeometry(8, 310, 257, 50);
    btnCheckAll->setGeometry(8, 18, 117, 25);
    btnUnCheckAll->setGeometry(132, 18, 117, 25);

    grpPicView->setGeometry(268, 8, 297, 293);
    img->setGeometry(16, 32, 265, 225);
    img->setScaledContents(true);
    img->setAlignment(Qt::AlignCenter);
    img->setWordWrap(true);

    labLayout->setGeometry(8, 374, 48, 16);
    combLayout->setGeometry(56, 370, 169, 22);
    for (const char* Entry : kLayoutEntries)
        combLayout->addItem(Entry);
    combLayout->setCurrentIndex(lkOnePicture);

    // pnlPic and pnlCustom occupy the same spot; combLayoutClick shows one and hides the other,
    // and the custom panel starts out hidden.
    pnlPic->setGeometry(268, 310, 76, 76);
    pnlPic->setFrameShape(QFrame::StyledPanel);
    PaintBox1->setGeometry(2, 2, kIconSize, kIconSize);

    pnlCustom->setGeometry(268, 310, 297, 76);
    pnlCustom->setFrameShape(QFrame::StyledPanel);
    (new QLabel("Row Count:", pnlCustom))->setGeometry(8, 10, 80, 16);
    spRow->setGeometry(92, 6, 57, 24);
    (new QLabel("Column Count:", pnlCustom))->setGeometry(8, 44, 80, 16);
    spColumn->setGeometry(92, 40, 57, 24);
    labGrdCount->setGeometry(160, 28, 130, 16);
    pnlCustom->hide();

    btnImport->setGeometry(400, 404, 75, 25);
    btnImport->setDefault(true);
    btnCancel->setGeometry(488, 404, 75, 25);
}

void TfrmImportPicture::BindHandlers() {
    // Each button handler is a member-function pointer called through a lambda, so all six buttons
    // are wired the same way.
    const auto Bind = [this](QPushButton* Button, void (TfrmImportPicture::*Handler)()) {
        connect(Button, &QPushButton::clicked, this, [this, Handler] { (this->*Handler)(); });
    };
    Bind(btnSelectPic, &TfrmImportPicture::btnSelectPicClick);
    Bind(btnClear, &TfrmImportPicture::btnClearClick);
    Bind(btnCheckAll, &TfrmImportPicture::btnCheckAllClick);
    Bind(btnUnCheckAll, &TfrmImportPicture::btnUnCheckAllClick);
    Bind(btnImport, &TfrmImportPicture::btnImportClick);
    Bind(btnCancel, &TfrmImportPicture::btnCancelClick);
    connect(btnUp, &QToolButton::clicked, this, [this] { btnUpClick(); });
    connect(btnDown, &QToolButton::clicked, this, [this] { btnDownClick(); });
    // Only the list click goes through CallHandler with FReport, because loading a preview can
    // raise when a file cannot be decoded.
    connect(chklstFiles, &QListWidget::itemClicked, this,
            [this] { CallHandler([this] { chklstFilesClick(); }, FReport); });
    connect(grpImportTypeItems, &QButtonGroup::idClicked, this, [this] { grpImportTypeClick(); });
    connect(combLayout, &QComboBox::activated, this, [this] { combLayoutClick(); });
    // textChanged fires on every keystroke, so the count label follows partial entries, and
    // SpinValue bounds whatever has been typed.
    connect(spRow, &QSpinBox::textChanged, this, [this] { spRowChange(); });
    connect(spColumn, &QSpinBox::textChanged, this, [this] { spColumnChange(); });
}

const std::vector<std::u16string>& TfrmImportPicture::GetCheckedFiles() {
    // Rebuilt on every call, so the returned reference changes the next time this is called. Each
    // path is taken from FFilePaths by row and converted from std::string through QString to
    // UTF-16.
    FCheckedFiles.clear();
    for (int i = 0; i < chklstFiles->count(); ++i) {
        if (chklstFiles->item(i)->checkState() == Qt::Checked)
            FCheckedFiles.push_back(
                QString::fromStdString(FFilePaths[static_cast<std::size_t>(i)]).toStdU16String());
    }
    return FCheckedFiles;
}

void TfrmImportPicture::btnSelectPicClick() {
    for (const std::string& File : platform::dialogs().OpenFiles(dlgPicOpen)) {
        // The path and the row are appended together, so row i keeps naming FFilePaths[i]. New
        // files start unchecked, and the same file can be added twice.
        FFilePaths.push_back(File);
        auto* Entry = new QListWidgetItem(QFileInfo(QString::fromStdString(File)).fileName());
        Entry->setFlags(Entry->flags() | Qt::ItemIsUserCheckable);
        Entry->setCheckState(Qt::Unchecked);
        chklstFiles->addItem(Entry);
    }
}

void TfrmImportPicture::btnClearClick() {
    chklstFiles->clear();
    FFilePaths.clear();
}

int TfrmImportPicture::SelectedEntry() const {
    // Scans for the selected row rather than reading the current row; with single selection at
    // most one row matches, and -1 means none.
    for (int i = 0; i < chklstFiles->count(); ++i) {
        if (chklstFiles->item(i)->isSelected())
            return i;
    }
    return -1;
}

// The names and paths change places; the check marks stay where they are.
void TfrmImportPicture::ExchangeEntries(int First, int Second) {
    QListWidgetItem* A = chklstFiles->item(First);
    QListWidgetItem* B = chklstFiles->item(Second);
    const QString Name = A->text();
    A->setText(B->text());
    B->setText(Name);
    std::swap(FFilePaths[static_cast<std::size_t>(First)],
              FFilePaths[static_cast<std::size_t>(Second)]);
    // The selection follows the moved entry, so repeated Up or Down clicks keep moving the same
    // file.
    chklstFiles->setCurrentRow(Second);
}

void TfrmImportPicture::btnUpClick() {
    const int i = SelectedEntry();
    if (i > 0)
        ExchangeEntries(i, i - 1);
}

void TfrmImportPicture::btnDownClick() {
    const int i = SelectedEntry();
    // Down does nothing on the last row or when nothing is selected; Up likewise stops at row 0.
    if (i >= 0 && i < chklstFiles->count() - 1)
        ExchangeEntries(i, i + 1);
}

void TfrmImportPicture::chklstFilesClick() {
    // Uses the current row, which the click has just set.
    const int Current = chklstFiles->currentRow();
    if (Current < 0)
        return;
    const TPreviewPicture Picture =
        LoadPreviewPicture(FFilePaths[static_cast<std::size_t>(Current)], *FJpegImage);
    // A picture that reports zero width or height gets a message instead of a preview. Clearing
    // FPictureSize makes later FitPreview calls do nothing, and the label gets its full area back
    // so the text has room.
    if (Picture.Height <= 0 || Picture.Width <= 0) {
        img->clear();
        img->setText("This picture has no height or width, so it cannot be previewed.");
        img->setGeometry(16, 32, 265, 225);
        FPictureSize = QSize();
        return;
    }
    img->setPixmap(Picture.Pixmap);
    FPictureSize = QSize(Picture.Width, Picture.Height);
    FitPreview();
}

void TfrmImportPicture::FitPreview() {
    if (FPictureSize.isEmpty())
        return;
    const double W = FPictureSize.width();
    const double H = FPictureSize.height();
    // For example, an 800 by 400 picture has ratio 2, so Width is capped at 273 and Height is
    // nearbyint(136.5) = 136. In a 297 by 293 group it is placed at (12, nearbyint(78.5)) = (12,
    // 78). A ratio of exactly 1 takes the width branch.
    const double Ratio = W / H;
    const double CX = grpPicView->width() / 2.0;
    const double CY = grpPicView->height() / 2.0;
    int Width = 0;
    int Height = 0;
    // Rounding halves to the even neighbour: what the round-to-nearest mode of std::nearbyint does.
    if (Ratio >= 1) {
        Width = W <= kPreviewSide ? static_cast<int>(W) : kPreviewSide;
        Height = static_cast<int>(std::nearbyint(Width / Ratio));
    } else {
        Height = H <= kPreviewSide ? static_cast<int>(H) : kPreviewSide;
        Width = static_cast<int>(std::nearbyint(Height * Ratio));
    }
    img->setGeometry(static_cast<int>(std::nearbyint(CX - Width / 2.0)),
                     static_cast<int>(std::nearbyint(CY - Height / 2.0)), Width, Height);
}

void TfrmImportPicture::btnCheckAllClick() {
    // Setting check states leaves FFilePaths alone; checks are read only by GetCheckedFiles.
    for (int i = 0; i < chklstFiles->count(); ++i)
        chklstFiles->item(i)->setCheckState(Qt::Checked);
}

void TfrmImportPicture::btnUnCheckAllClick() {
    for (int i = 0; i < chklstFiles->count(); ++i)
        chklstFiles->item(i)->setCheckState(Qt::Unchecked);
}

void TfrmImportPicture::grpImportTypeClick() {
    ApplyImportType();
}

void TfrmImportPicture::ApplyImportType() {
    // Any id other than 0 counts as background, including -1 when no button is checked.
    FAsBackground = grpImportTypeItems->checkedId() != 0;
    EnableLayoutControls(!FAsBackground);
}

void TfrmImportPicture::EnableLayoutControls(bool Enabled) {
    // For a background import the layout controls are disabled rather than hidden; only the icon
    // box is hidden.
    for (QWidget* Control : {static_cast<QWidget*>(labLayout), static_cast<QWidget*>(combLayout),
                             static_cast<QWidget*>(pnlCustom), static_cast<QWidget*>(pnlPic),
                             static_cast<QWidget*>(spRow), static_cast<QWidget*>(spColumn),
                             static_cast<QWidget*>(labGrdCount)})
        Control->setEnabled(Enabled);
    PaintBox1->setVisible(Enabled);
}

void TfrmImportPicture::combLayoutClick() {
    // Every index after lkFourPicture is the custom grid, and the count label is refreshed from
    // the spin boxes when that panel appears.
    if (combLayout->currentIndex() > lkFourPicture) {
        pnlCustom->show();
        pnlPic->hide();
        ShowGridCount(SpinValue(*spRow), SpinValue(*spColumn));
    } else {
        // Repaints the icon box so that it shows the newly chosen layout.
        PaintBox1->update();
        pnlCustom->hide();
        pnlPic->show();
    }
}

void TfrmImportPicture::spRowChange() {
    ShowGridCount(SpinValue(*spRow), SpinValue(*spColumn));
}

void TfrmImportPicture::spColumnChange() {
    ShowGridCount(SpinValue(*spRow), SpinValue(*spColumn));
}

void TfrmImportPicture::ShowGridCount(int Rows, int Columns) {
    // Rows times columns, so at most 10 × 10 = 100.
    labGrdCount->setText(QString::number(Rows * Columns) + " picture in one slide");
}

int TfrmImportPicture::SpinValue(const QSpinBox& Spin) {
    bool IsNumber = false;
    // Reads the text rather than the value, so an entry still being typed counts. Text that is not
    // a number gives 1, and out-of-range numbers are clamped.
    const int Value = Spin.cleanText().trimmed().toInt(&IsNumber);
    if (!IsNumber)
        return kGridMin;
    return std::clamp(Value, kGridMin, kGridMax);
}

void TfrmImportPicture::BuildLayout() {
    // Writes the chosen kind and grid into the caller's layout; the row and column counts are
    // passed even for a predefined kind.
    TLayoutFactory::Build(FLayout, combLayout->currentIndex(), SpinValue(*spRow),
                          SpinValue(*spColumn));
}

void TfrmImportPicture::btnImportClick() {
    // The layout is built before accept, so it is ready when the dialog's exec returns.
    FAccepted = true;
    BuildLayout();
    accept();
}

void TfrmImportPicture::btnCancelClick() {
    FAccepted = false;
    reject();
}
