#pragma once

// Laying out and drawing a text body: paragraphs of runs with their inherited styles, bullets
// and automatic numbers, indents, alignment, line and paragraph spacing, wrapping, autofit and
// vertical anchoring inside the insets of a box.

#include "office/view/render/TextStyle.h"

#include <QPointF>
#include <QRectF>

#include <pugixml.hpp>

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class QPainter;
class QTextLayout;

namespace office::render {

struct RenderContext;

// The body properties (a:bodyPr) that place text in its box.
struct TextFrame {
    double insetLeft = 7.2; // points
    double insetTop = 3.6;
    double insetRight = 7.2;
    double insetBottom = 3.6;
    enum class Anchor { Top, Middle, Bottom } anchor = Anchor::Top;
    bool wrap = true;
    double fontScale = 1;     // normAutofit fontScale
    double lineReduction = 0; // normAutofit lnSpcReduction
    // normAutofit without stored values: the text is shrunk here until it fits. Stored values
    // are drawn as they are, as the office suites do when they open a file; shrinking them
    // further would draw a title smaller than its author saw it.
    bool shrinkToFit = false;
    // spAutoFit: the shape takes the height of its text.
    bool growToFit = false;
    int vertical = 0;    // text turned by 90 or 270 degrees
    double rotation = 0; // degrees
};

// The frame from body properties, the most specific first (the shape's own, then those of the
// placeholders it inherits from).
TextFrame readTextFrame(std::span<const pugi::xml_node> bodyProperties);

// A text body laid out for a width (points, insets excluded).
class TextBlock {
public:
    TextBlock(pugi::xml_node txBody, const TextStyleChain& chain, const TextFrame& frame,
              double width, const RenderContext& context);
    ~TextBlock();
    TextBlock(const TextBlock&) = delete;
    TextBlock& operator=(const TextBlock&) = delete;

    double height() const { return height_; }
    // Draws the block with its top-left corner at `origin` (points).
    void draw(QPainter& painter, const QPointF& origin) const;

private:
    struct Paragraph;
    struct Source;
    void layOut(const RenderContext& context, pugi::xml_node txBody, const TextStyleChain& chain);
    Source sourceOf(pugi::xml_node p, const TextStyleChain& chain, const RenderContext& context);
    void setText(QTextLayout& layout, const Source& source) const;
    double placeBullet(Paragraph& paragraph, const Source& source, int number) const;
    double layOutLines(Paragraph& paragraph, const Source& source, double firstStart,
                       double y) const;

    TextFrame frame_;
    double width_;
    double height_ = 0;
    std::array<std::optional<ParagraphStyle>, 9> levels_; // the inherited style of each level
    std::vector<std::unique_ptr<Paragraph>> paragraphs_;
};

// The height a text body needs in a box `width` points wide, insets included.
double neededHeight(pugi::xml_node txBody, const TextStyleChain& chain, const TextFrame& frame,
                    double width, const RenderContext& context);

// Lays out a text body in `box` (the shape's text rectangle, in the painter's points) with the
// frame's insets and anchoring, and draws it.
void drawTextBody(QPainter& painter, pugi::xml_node txBody, const TextStyleChain& chain,
                  const TextFrame& frame, const QRectF& box, const RenderContext& context);

} // namespace office::render
