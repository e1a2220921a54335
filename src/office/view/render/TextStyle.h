#pragma once

// Paragraph and run formatting as text inherits it: from the presentation's default text style,
// the master's text styles, the list styles of the placeholders a shape inherits from and of
// the shape itself, down to the paragraph's and the run's own properties.

#include <QColor>
#include <QString>

#include <pugixml.hpp>

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace office::render {

struct RenderContext;

struct RunStyle {
    double size = 18; // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    QColor color = Qt::black;
    QString latin;
    QString eastAsian;
    QString complex;
    double baseline = 0; // fraction of the size; positive raises
    double spacing = 0;  // extra points between characters
    enum class Caps { None, Small, All } caps = Caps::None;
    std::optional<QColor> highlight;
};

struct Spacing {
    bool isPercent = true;
    double value = 0; // a fraction of a line for percents, else points
};

struct Bullet {
    enum class Kind { None, Character, AutoNumber, Picture } kind = Kind::None;
    QString character;
    std::string scheme = "arabicPeriod";
    int startAt = 1;
    QString typeface;                 // empty: the text's
    std::optional<QColor> color;      // empty: the text's
    double sizeFraction = 1;          // of the text's size ...
    std::optional<double> sizePoints; // ... unless given in points
};

struct ParagraphStyle {
    enum class Align { Left, Center, Right, Justify, Distributed } align = Align::Left;
    double marginLeft = 0; // points
    double marginRight = 0;
    double indent = 0;
    Spacing lineSpacing{true, 1.0};
    Spacing spaceBefore{false, 0};
    Spacing spaceAfter{false, 0};
    bool rightToLeft = false;
    double defaultTab = 72;
    Bullet bullet;
    RunStyle run; // the default run properties of the level
};

// Text colour, typeface and weight that a shape's style (fontRef) or a table style lays over
// the inherited list styles.
struct RunOverlay {
    std::optional<QColor> color;
    QString typeface;
    std::optional<bool> bold;
    std::optional<bool> italic;
};

void applyRunProperties(RunStyle& style, pugi::xml_node rPr, const RenderContext& context);
// Paragraph properties (a:pPr or a list style's a:lvlNpPr) with their default run properties.
void applyParagraphProperties(ParagraphStyle& style, pugi::xml_node pPr,
                              const RenderContext& context);
void applyOverlay(RunStyle& style, const RunOverlay& overlay);

// The layers a text body inherits its levels from, weakest first.
class TextStyleChain {
public:
    // A list style: an element with a:defPPr and a:lvl1pPr ... a:lvl9pPr children (a:lstStyle,
    // p:titleStyle, p:defaultTextStyle ...). Null nodes are ignored.
    void addListStyle(pugi::xml_node listStyle);
    void addOverlay(const RunOverlay& overlay);

    // The style of a level, 0 to 8.
    ParagraphStyle level(int level, const RenderContext& context) const;

private:
    std::vector<std::variant<pugi::xml_node, RunOverlay>> layers_;
};

} // namespace office::render
