#pragma once

// The layout engine: where imported pictures and objects go on the slides the imports add. A
// layout is an ordered list of rectangles given as fractions of the body placeholder of a fresh
// slide; filling a slide places one object per rectangle until the layout is full, and then the
// importing code adds the next slide. Positions and sizes are in points.

#include "import/Graph2003.h"
#include "model/w_Classes.h"
#include "powerpoint/PowerPoint2003.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TPptApp;
class TLayout;

// The part of the current slide a layout fills, in points.
struct TLayoutArea {
    double Bottom = 0;
    double Left = 0;
    double Right = 0;
    double Top = 0;
};

// One placement rectangle: its fractions of the area, and where it lies on the slide once its
// position has been computed for the current area.
class TShapeRect : public TCollectionItem {
public:
    static TClass StaticClass();
    TClass ClassType() const override;

    explicit TShapeRect(const TItemCreation& creation);

    // Turns the fractions into slide coordinates within `Area`.
    void CalcPosition(const TLayoutArea& Area);
    // A new picture, embedded (not linked) and stretched to exactly the rectangle.
    PowerPoint::ShapeRef AddPicture(const std::u16string& FileName);
    // A new, empty embedded object of the OLE class `ClassName`, filling the rectangle.
    PowerPoint::ShapeRef AddOleObject(const std::u16string& ClassName);
    // A new Graph chart of the type `ChartType` (an XlChartType value) filling the rectangle. A
    // new object that is no Graph chart raises.
    Graph::ChartRef AddChart(int32_t ChartType);

    TLayout* const Layout;
    double LeftRatio = 0;
    double TopRatio = 0;
    double WidthRatio = 0;
    double HeightRatio = 0;
    double Left = 0;
    double Top = 0;
    double Width = 0;
    double Height = 0;
    // The layout's slide, copied just before each placement.
    PowerPoint::SlideRef Slide;

private:
    // Computes the position for the layout's current area and slide; returns the slide's shapes.
    PowerPoint::ShapesRef PrepareSlide();
};

// The rectangles of one layout, the area of the slide being filled and a cursor naming the next
// rectangle to fill.
class TLayout : public TPersistent {
public:
    static TClass StaticClass();
    TClass ClassType() const override;

    TLayout();
    ~TLayout() override;

    // Binds the layout to a new slide: its second placeholder (the body of a slide of the text
    // layout) gives the area and is deleted; the cursor starts again. A slide with fewer than
    // two placeholders raises and leaves the layout as it was.
    void Attach(TPptApp& App, const PowerPoint::SlideRef& Slide);
    // Places the picture in the next rectangle and moves the cursor on; does nothing when the
    // layout is full. A failed placement raises and leaves the cursor where it was.
    void AddPicture(const std::u16string& FileName);
    // Places a new chart of that type in the next rectangle, hands it out in `Chart` and moves
    // the cursor on; does nothing, leaving `Chart` as it was, when the layout is full.
    void AddChart(int32_t ChartType, Graph::ChartRef& Chart);

    // No rectangle is left on the current slide. (Not "EOF": the C library has that name.)
    bool Eof() const { return Cursor >= RectangleCount(); }
    int32_t RectangleCount() const { return Rectangles->Count(); }
    TShapeRect& Rectangle(int32_t Index) const;

    // Removes every rectangle; used by the builders.
    void ClearRectangles() { Rectangles->Clear(); }
    // Appends a rectangle of those fractions.
    TShapeRect& AddRectangle(double LeftRatio, double TopRatio, double WidthRatio,
                             double HeightRatio);

    // The link given to the last `Attach`; not owned.
    TPptApp* App = nullptr;
    TLayoutArea Area;

private:
    const std::unique_ptr<TWCollection> FRectangles;

public:
    TWCollection* const Rectangles;
    int32_t Cursor = 0;
    PowerPoint::SlideRef Slide;
};

// The layouts the import dialogs offer, by the index of their list entry.
enum TLayoutKind : int32_t {
    lkOnePicture = 0,
    lkTwoPicture = 1,
    lkLeftDiagonal = 2,
    lkRightDiagonal = 3,
    lkThreePicture = 4,
    lkFourPicture = 5,
    lkCustom = 6,
};

// Builds layouts: each operation replaces the rectangles of the layout it is given and leaves its
// cursor, area and slide alone.
class TLayoutFactory {
public:
    static void OnePicture(TLayout& Layout);
    static void TwoPicture(TLayout& Layout);
    static void LeftDiagonal(TLayout& Layout);
    static void RightDiagonal(TLayout& Layout);
    static void ThreePicture(TLayout& Layout);
    static void FourPicture(TLayout& Layout);
    // A grid without margins or gaps, filled row by row. Fewer than one row or column raises
    // and leaves the layout as it was.
    static void Custom(TLayout& Layout, int32_t Rows, int32_t Columns);
    // The layout of a list entry of the import dialogs; `Rows` and `Columns` count only for
    // "Custom...". An entry beyond the list is taken as "Custom...", as the dialogs do.
    static void Build(TLayout& Layout, int32_t Kind, int32_t Rows, int32_t Columns);
};

// Puts the pictures into new slides of the text layout at the end of the presentation, as many
// per slide as the layout has rectangles, in list order; a slide is added only when another
// picture follows. `OnPlaced` is told the 0-based index of each picture placed. The first
// failure stops the import with an error naming the file; what was placed before stays.
void PlacePictures(TPptApp& App, TLayout& Layout, const std::vector<std::u16string>& Files,
                   const std::function<void(int32_t Index)>& OnPlaced = {});

// Appends one blank slide per picture, in list order, with the picture as the slide's own
// background, embedded and stretched over the slide. Told and stopped as `PlacePictures` is.
void PlaceBackgrounds(TPptApp& App, const std::vector<std::u16string>& Files,
                      const std::function<void(int32_t Index)>& OnPlaced = {});
