/*
 * Places imported pictures, OLE objects and Graph charts into rectangles on slides. The factory
 * fills a TLayout with rectangles given as fractions, in fill order. Attach measures a slide's
 * second placeholder as the area, deletes it and resets the cursor. Each placement takes
 * Rectangle(Cursor), turns its fractions into points for the layout's current Area and Slide, adds
 * the shape, and only then advances the cursor. PlacePictures attaches a fresh text slide whenever
 * the layout is full, so Attach must come before any placement.
 */
#include "powerpoint/w_Layout.h"

#include "automation/WideStrings.h"
#include "base/Quoted.h"
#include "model/w_TypInfo.h"
#include "powerpoint/w_PowerpointObject.h"

#include <cmath>
#include <span>
#include <stdexcept>

using namespace PowerPoint;

namespace {

// Fractions of the layout area: Left and Top are offsets from its top-left corner, and Width and
// Height are its share of the area's size.
struct TRatios {
    double Left, Top, Width, Height;
};

constexpr TRatios kOnePicture[] = {{0, 0, 1, 1}};
constexpr TRatios kTwoPicture[] = {{0, 0, 0.5, 1}, {0.5, 0, 0.5, 1}};
constexpr TRatios kLeftDiagonal[] = {{0, 0, 0.5, 0.5}, {0.5, 0.5, 0.5, 0.5}};
constexpr TRatios kRightDiagonal[] = {{0.5, 0, 0.5, 0.5}, {0, 0.5, 0.5, 0.5}};
// One half-size rectangle centred on top, spanning 0.25 to 0.75 across, and two below it side by
// side.
constexpr TRatios kThreePicture[] = {{0.25, 0, 0.5, 0.5}, {0, 0.5, 0.5, 0.5}, {0.5, 0.5, 0.5, 0.5}};
constexpr TRatios kFourPicture[] = {
    {0, 0, 0.5, 0.5}, {0.5, 0, 0.5, 0.5}, {0, 0.5, 0.5, 0.5}, {0.5, 0.5, 0.5, 0.5}};

// Clears first, so the table replaces any earlier rectangles. Table order becomes fill order,
// because the cursor walks the rectangles by index.
void BuildFrom(TLayout& Layout, std::span<const TRatios> Table) {
    Layout.ClearRectangles();
    for (const TRatios& R : Table)
        Layout.AddRectangle(R.Left, R.Top, R.Width, R.Height);
}

// A read-only published property of the layout, computed on every read.
template <class Value>
TPropInfo PublishedReading(std::string Name, TTypeKind Kind, const TEnumInfo* EnumType,
                           Value (TLayout::*Read)() const) {
    TPropInfo Info;
    Info.Name = std::move(Name);
    Info.Kind = Kind;
    Info.EnumType = EnumType;
    // Captures the member-function pointer. Each read calls it on the instance taken as a TLayout
    // and wraps the result in an OleVariant.
    Info.Getter = [Read](const TObject& Instance) {
        return automation::OleVariant((static_cast<const TLayout&>(Instance).*Read)());
    };
    return Info;
}

} // namespace

// --- TShapeRect -------------------------------------------------------------------------------

TClass TShapeRect::StaticClass() {
    // Built once, on the first call. It has no published properties, and NewItem lets the
    // collection create items of this class.
    static const TMetaClass meta("TShapeRect", TCollectionItem::StaticClass(), {},
                                 &NewItem<TShapeRect>);
    return &meta;
}

TClass TShapeRect::ClassType() const {
    return StaticClass();
}

// Finds its layout as the owner of its collection, which TLayout's constructor sets to itself.
TShapeRect::TShapeRect(const TItemCreation& creation)
    : TCollectionItem(creation),
      Layout(static_cast<TLayout*>(static_cast<TWCollection*>(Collection())->Owner())) {}

// Example: an area with Left 50 and Right 650 is 600 wide, so LeftRatio 0.5 gives Left 350 and
// WidthRatio 0.5 gives Width 300. std::abs keeps the size positive.
void TShapeRect::CalcPosition(const TLayoutArea& Area) {
    const double AreaWidth = std::abs(Area.Right - Area.Left);
    const double AreaHeight = std::abs(Area.Bottom - Area.Top);
    Left = Area.Left + AreaWidth * LeftRatio;
    Top = Area.Top + AreaHeight * TopRatio;
    Width = AreaWidth * WidthRatio;
    Height = AreaHeight * HeightRatio;
}

// The position follows the layout's current Area. The slide is copied before the check, so a
// layout never attached throws here before any shape is added.
ShapesRef TShapeRect::PrepareSlide() {
    CalcPosition(Layout->Area);
    Slide = Layout->Slide;
    if (!Slide)
        throw std::runtime_error("The layout is not attached to a slide");
    return Slide->Shapes();
}

ShapeRef TShapeRect::AddPicture(const std::u16string& FileName) {
    const ShapesRef Shapes = PrepareSlide();
    // Not linked to the file but saved with the document. The doubles are narrowed to float for
    // the call.
    return Shapes->AddPicture(FileName, msoFalse, msoTrue, static_cast<float>(Left),
                              static_cast<float>(Top), static_cast<float>(Width),
                              static_cast<float>(Height));
}

ShapeRef TShapeRect::AddOleObject(const std::u16string& ClassName) {
    const ShapesRef Shapes = PrepareSlide();
    // No source file, not shown as an icon and not linked, so a new empty object of that class is
    // created.
    return Shapes->AddOLEObject(static_cast<float>(Left), static_cast<float>(Top),
                                static_cast<float>(Width), static_cast<float>(Height), ClassName,
                                u"", msoFalse, u"", 0, u"", msoFalse);
}

Graph::ChartRef TShapeRect::AddChart(int32_t ChartType) {
    const ShapeRef Shape = AddOleObject(u"MSGraph.Chart");
    // Fails if the embedded object does not answer to the Graph Chart interface.
    const auto Chart = automation::QueryInterface<Graph::Chart>(Shape->OLEFormat()->Object());
    // Sets the chart type through a dispatch property put, using the chart-type dispatch id.
    Chart->Invoke(Graph::ChartDispId::ChartType, automation::DISPATCH_PROPERTYPUT, {ChartType});
    return Chart;
}

// --- TLayout ----------------------------------------------------------------------------------

TClass TLayout::StaticClass() {
    // Publishes EOF as a Boolean enumeration and RectangleCount as an integer, both computed on
    // each read.
    static const TMetaClass meta(
        "TLayout", TPersistent::StaticClass(),
        {PublishedReading("EOF", tkEnumeration, &BooleanTypeInfo, &TLayout::Eof),
         PublishedReading("RectangleCount", tkInteger, nullptr, &TLayout::RectangleCount)});
    return &meta;
}

TClass TLayout::ClassType() const {
    return StaticClass();
}

// FRectangles is declared before Rectangles, so the owned collection exists before the raw alias
// is taken from it.
TLayout::TLayout()
    : FRectangles(std::make_unique<TWCollection>(TShapeRect::StaticClass(), this)),
      Rectangles(FRectangles.get()) {}

TLayout::~TLayout() = default;

TShapeRect& TLayout::Rectangle(int32_t Index) const {
    // Bounds are left to the collection's Items.
    return static_cast<TShapeRect&>(*Rectangles->Items(Index));
}

TShapeRect& TLayout::AddRectangle(double LeftRatio, double TopRatio, double WidthRatio,
                                  double HeightRatio) {
    // Created through the collection, so the new item's constructor can reach this layout.
    TShapeRect& R = *Rectangles->Add<TShapeRect>();
    R.LeftRatio = LeftRatio;
    R.TopRatio = TopRatio;
    R.WidthRatio = WidthRatio;
    R.HeightRatio = HeightRatio;
    return R;
}

void TLayout::Attach(TPptApp& NewApp, const SlideRef& NewSlide) {
    if (!NewSlide)
        throw std::invalid_argument("No slide was given to attach the layout to");
    // The second placeholder is measured before it is deleted.
    const ShapeRef Body = NewSlide->Shapes()->Placeholders()->Item(2);
    const double BodyLeft = Body->Left();
    const double BodyTop = Body->Top();
    // Example: a body at Left 36, Top 126, Width 648 and Height 356 gives Right 684 and Bottom
    // 482.
    const TLayoutArea Measured{.Bottom = BodyTop + Body->Height(),
                               .Left = BodyLeft,
                               .Right = BodyLeft + Body->Width(),
                               .Top = BodyTop};
    Body->Delete();
    // The layout's fields change only after every server call has succeeded, so an earlier failure
    // leaves them untouched.
    Cursor = 0;
    App = &NewApp;
    Slide = NewSlide;
    Area = Measured;
}

void TLayout::AddPicture(const std::u16string& FileName) {
    // When full, the call does nothing and the cursor stays put.
    if (Eof())
        return;
    Rectangle(Cursor).AddPicture(FileName);
    // Skipped when the placement throws, so the failed rectangle is tried again on the next call.
    ++Cursor;
}

void TLayout::AddChart(int32_t ChartType, Graph::ChartRef& Chart) {
    if (Eof())
        return;
    // Chart is assigned only after the chart has been created and typed.
    Chart = Rectangle(Cursor).AddChart(ChartType);
    ++Cursor;
}

// --- TLayoutFactory ---------------------------------------------------------------------------

void TLayoutFactory::OnePicture(TLayout& Layout) {
    BuildFrom(Layout, kOnePicture);
}

void TLayoutFactory::TwoPicture(TLayout& Layout) {
    BuildFrom(Layout, kTwoPicture);
}

void TLayoutFactory::LeftDiagonal(TLayout& Layout) {
    BuildFrom(Layout, kLeftDiagonal);
}

void TLayoutFactory::RightDiagonal(TLayout& Layout) {
    BuildFrom(Layout, kRightDiagonal);
}

void TLayoutFactory::ThreePicture(TLayout& Layout) {
    BuildFrom(Layout, kThreePicture);
}

void TLayoutFactory::FourPicture(TLayout& Layout) {
    BuildFrom(Layout, kFourPicture);
}

void TLayoutFactory::Custom(TLayout& Layout, int32_t Rows, int32_t Columns) {
    // Checked before clearing, so bad sizes keep the old rectangles.
    if (Rows < 1 || Columns < 1)
        throw std::invalid_argument("A custom layout needs at least one row and one column, not " +
                                    std::to_string(Rows) + " rows and " + std::to_string(Columns) +
                                    " columns");
    Layout.ClearRectangles();
    // Example: 2 rows and 3 columns give six cells, each 1/3 wide and 0.5 high. Cells are added
    // row by row, and the last one sits at left 2/3, top 0.5.
    const double CellWidth = 1.0 / Columns;
    const double CellHeight = 1.0 / Rows;
    for (int32_t Row = 0; Row < Rows; ++Row)
        for (int32_t Column = 0; Column < Columns; ++Column)
            Layout.AddRectangle(Column * CellWidth, Row * CellHeight, CellWidth, CellHeight);
}

void TLayoutFactory::Build(TLayout& Layout, int32_t Kind, int32_t Rows, int32_t Columns) {
    switch (Kind) {
    case lkOnePicture:
        return OnePicture(Layout);
    case lkTwoPicture:
        return TwoPicture(Layout);
    case lkLeftDiagonal:
        return LeftDiagonal(Layout);
    case lkRightDiagonal:
        return RightDiagonal(Layout);
    case lkThreePicture:
        return ThreePicture(Layout);
    case lkFourPicture:
        return FourPicture(Layout);
    default:
        // Covers lkCustom and any other value; only this branch uses Rows and Columns.
        return Custom(Layout, Rows, Columns);
    }
}

// --- placing pictures -------------------------------------------------------------------------

namespace {

// Runs `Place` for every file in order, telling `OnPlaced` after each; the first failure stops
// the run with an error naming its file.
void ForEachPicture(const std::vector<std::u16string>& Files,
                    const std::function<void(const std::u16string& File)>& Place,
                    const std::function<void(int32_t Index)>& OnPlaced) {
    for (std::size_t i = 0; i < Files.size(); ++i) {
        try {
            // Any std::exception is rethrown with the file's quoted ANSI name, and later files are
            // not tried.
            Place(Files[i]);
        } catch (const std::exception& Error) {
            throw std::runtime_error("Cannot import the picture " +
                                     base::quoted(automation::toAnsi(Files[i])) + ": " +
                                     Error.what());
        }
        // Called only after a successful placement, with the file's 0-based index.
        if (OnPlaced)
            OnPlaced(static_cast<int32_t>(i));
    }
}

} // namespace

void PlacePictures(TPptApp& App, TLayout& Layout, const std::vector<std::u16string>& Files,
                   const std::function<void(int32_t Index)>& OnPlaced) {
    // Returns before adding a slide, so an empty list leaves the presentation unchanged.
    if (Files.empty())
        return;
    Layout.Attach(App, App.AppendSlide(ppLayoutText));
    ForEachPicture(
        Files,
        [&](const std::u16string& File) {
            // A new slide is added only when the current one is full and another file remains.
            if (Layout.Eof())
                Layout.Attach(App, App.AppendSlide(ppLayoutText));
            Layout.AddPicture(File);
        },
        OnPlaced);
}

void PlaceBackgrounds(TPptApp& App, const std::vector<std::u16string>& Files,
                      const std::function<void(int32_t Index)>& OnPlaced) {
    ForEachPicture(
        Files,
        [&](const std::u16string& File) {
            const SlideRef Slide = App.AppendSlide(ppLayoutBlank);
            // The slide stops following the master background, so the picture fill belongs to this
            // slide alone.
            Slide->SetFollowMasterBackground(msoFalse);
            Slide->Background()->Fill()->UserPicture(File);
        },
        OnPlaced);
}
