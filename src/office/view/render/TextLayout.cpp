/*
 * Lays out a text body's paragraphs with QTextLayout and draws them, and reads body properties
 * into a TextFrame. A TextBlock is built in one pass. For each a:p, sourceOf resolves the level's
 * cached inherited style and the paragraph's runs into pieces, and setText hands them to a
 * QTextLayout. Numbering supplies automatic numbers, placeBullet sets the bullet and the first
 * line's start, and layOutLines stacks lines downward to give the block's height. Layouts work in
 * points multiplied by kTextScale, and draw scales back to points; fittedBlock rebuilds blocks at
 * smaller font scales when asked, and drawTextBody rotates, insets and anchors the result.
 */
#include "office/view/render/TextLayout.h"

#include "office/presentation/AlternateContent.h"
#include "office/view/render/Fonts.h"
#include "office/view/render/PainterState.h"
#include "office/view/render/RenderContext.h"
#include "office/view/render/Xml.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <array>
#include <optional>

namespace office::render {
namespace {

// Levels 0 to 8, matching lvl1pPr to lvl9pPr; it sizes the per-level counters and bounds the level
// a paragraph may name.
constexpr int kLevels = 9;

// One run's text with its resolved style; setText joins pieces in order, so a piece's offset in
// the layout text is the sum of the lengths before it.
struct Piece {
    QString text;
    RunStyle style;
};

// Slide-number fields show the number from the context; any other field shows the text stored in
// its a:t child.
QString fieldText(pugi::xml_node field, const RenderContext& context) {
    if (std::string_view(field.attribute("type").value()) == "slidenum")
        return QString::number(context.slideNumber);
    return QString::fromUtf8(child(field, "t").text().get());
}

// Turns runs, fields and line breaks into pieces and skips other children; each starts from the
// paragraph's default run style, then its own rPr. Sizes are multiplied by fontScale here, so
// every later size already includes autofit.
std::vector<Piece> piecesOf(pugi::xml_node paragraph, const ParagraphStyle& style,
                            const TextFrame& frame, const RenderContext& context) {
    std::vector<Piece> pieces;
    for (pugi::xml_node node : resolvedChildren(paragraph)) {
        const std::string_view name = localName(node);
        if (name != "r" && name != "fld" && name != "br")
            continue;
        Piece piece{{}, style.run};
        const pugi::xml_node rPr = child(node, "rPr");
        applyRunProperties(piece.style, rPr, context);
        // Hyperlinks show in the theme's hyperlink colour, underlined, as in the office suite.
        if (child(rPr, "hlinkClick")) {
            piece.style.color = context.colors.scheme("hlink");
            piece.style.underline = true;
        }
        piece.style.size *= frame.fontScale;
        // A break becomes a Unicode line separator, which ends a line in QTextLayout without
        // starting a new paragraph.
        if (name == "br")
            piece.text = QString(QChar::LineSeparator);
        else if (name == "fld")
            piece.text = fieldText(node, context);
        else
            piece.text = QString::fromUtf8(child(node, "t").text().get());
        // Vertical tabs stand for soft line breaks in text written by some programs.
        piece.text.replace(QChar(u'\v'), QChar::LineSeparator);
        // The uppercased text is what both the layout and largestSize count, so piece offsets stay
        // in step even if uppercasing changes the length.
        if (piece.style.caps == RunStyle::Caps::All)
            piece.text = piece.text.toUpper();
        pieces.push_back(std::move(piece));
    }
    return pieces;
}

constexpr double kSingleLine = 1.2;

// The largest font size among the pieces that a line shows.
double largestSize(const std::vector<Piece>& pieces, const QTextLine& line, double fallback) {
    double largest = 0;
    int start = 0;
    // A piece counts if it overlaps the line's character range. With "Hello " at 18 pt and "World"
    // at 24 pt and a line covering offsets 0 to 6, only the first overlaps, giving 18. An empty
    // piece never overlaps, and a line without any, such as an empty paragraph's, falls back.
    const int lineStart = line.textStart(), lineEnd = lineStart + line.textLength();
    for (const Piece& piece : pieces) {
        const int end = start + int(piece.text.size());
        if (end > lineStart && start < lineEnd)
            largest = std::max(largest, piece.style.size);
        start = end;
    }
    return largest > 0 ? largest : fallback;
}

// Super- or subscript is chosen only by the sign of baseline; the highlight, when set, becomes the
// background.
QTextCharFormat formatOf(const RunStyle& style) {
    QTextCharFormat format;
    format.setFont(runFont(style, style.size));
    format.setForeground(style.color);
    if (style.highlight)
        format.setBackground(*style.highlight);
    if (style.baseline > 0)
        format.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    else if (style.baseline < 0)
        format.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    return format;
}

// Percent spacing scales the font size, so 0.2 of an 18 pt run gives 3.6 pt; point spacing is used
// as it is.
double spacingOf(const Spacing& spacing, double fontSize) {
    return spacing.isPercent ? spacing.value * fontSize : spacing.value;
}

// With 300 pt available and a 200 pt line, Center gives 50 and Right 100; a line wider than the
// room gets a negative shift.
double alignmentOffset(ParagraphStyle::Align align, double available, double natural) {
    switch (align) {
    case ParagraphStyle::Align::Center:
        return (available - natural) / 2;
    case ParagraphStyle::Align::Right:
        return available - natural;
    default:
        return 0;
    }
}

// Automatic numbers count on through the paragraphs of a level with the same scheme and start;
// an outer level, a paragraph without a number or another start begins the count afresh.
class Numbering {
public:
    // Continues only if the level is still active with the same scheme and start, else restarts at
    // startAt. Deeper levels are always reset: level 0 giving 1 and 2, a level 1 item giving 1,
    // then level 0 giving 3 makes the next level 1 item start at 1 again.
    int next(int level, const Bullet& bullet) {
        Counter& counter = counters_[level];
        if (counter.active && counter.scheme == bullet.scheme && counter.startAt == bullet.startAt)
            ++counter.value;
        else
            counter = {true, bullet.scheme, bullet.startAt, bullet.startAt};
        resetBelow(level);
        return counter.value;
    }
    // A paragraph without a number breaks the count at its level and below.
    void skip(int level) {
        counters_[level].active = false;
        resetBelow(level);
    }

private:
    struct Counter {
        bool active = false;
        std::string scheme;
        int startAt = 1;
        int value = 0;
    };
    void resetBelow(int level) {
        for (int deeper = level + 1; deeper < kLevels; ++deeper)
            counters_[deeper].active = false;
    }
    std::array<Counter, kLevels> counters_;
};

} // namespace

// bulletAt's y is the first line's baseline, because drawText places text on its baseline.
struct TextBlock::Paragraph {
    QTextLayout layout;
    QString bullet;
    QFont bulletFont;
    QColor bulletColor;
    QPointF bulletAt; // layout units
};

// Each property comes from the first element carrying its attribute, so the shape's own values
// beat inherited ones; an attribute found nowhere keeps the TextFrame default.
TextFrame readTextFrame(std::span<const pugi::xml_node> bodyProperties) {
    TextFrame frame;
    const auto first = [&](const char* name) -> pugi::xml_node {
        for (pugi::xml_node bodyPr : bodyProperties) {
            if (bodyPr.attribute(name))
                return bodyPr;
        }
        return {};
    };
    frame.insetLeft = points(first("lIns"), "lIns").value_or(frame.insetLeft);
    frame.insetTop = points(first("tIns"), "tIns").value_or(frame.insetTop);
    frame.insetRight = points(first("rIns"), "rIns").value_or(frame.insetRight);
    frame.insetBottom = points(first("bIns"), "bIns").value_or(frame.insetBottom);
    const std::string_view anchor = first("anchor").attribute("anchor").value();
    if (anchor == "ctr")
        frame.anchor = TextFrame::Anchor::Middle;
    else if (anchor == "b")
        frame.anchor = TextFrame::Anchor::Bottom;
    // Wrapping is off only for "none"; a missing attribute compares as empty and leaves it on.
    frame.wrap = std::string_view(first("wrap").attribute("wrap").value()) != "none";
    const std::string_view vertical = first("vert").attribute("vert").value();
    if (vertical == "vert" || vertical == "eaVert" || vertical == "wordArtVertRtl")
        frame.vertical = 90;
    else if (vertical == "vert270" || vertical == "mongolianVert")
        frame.vertical = 270;
    frame.rotation = degrees(first("rot"), "rot").value_or(0);
    // The first element naming an autofit kind decides it; noAutofit stops the search, so an
    // inherited normAutofit cannot apply.
    for (pugi::xml_node bodyPr : bodyProperties) {
        if (const pugi::xml_node fit = child(bodyPr, "normAutofit")) {
            const std::optional<double> scale = fraction(fit, "fontScale");
            const std::optional<double> reduction = fraction(fit, "lnSpcReduction");
            // Missing values mean no scaling and no reduction; stored ones are clamped to 0.01 to
            // 1 and 0 to 0.9.
            frame.fontScale = std::clamp(scale.value_or(1), 0.01, 1.0);
            frame.lineReduction = std::clamp(reduction.value_or(0), 0.0, 0.9);
            // Only a bare normAutofit makes fittedBlock shrink; stored values are drawn as given.
            frame.shrinkToFit = !scale && !reduction;
            break;
        }
        if (child(bodyPr, "spAutoFit")) {
            frame.growToFit = true;
            break;
        }
        if (child(bodyPr, "noAutofit"))
            break;
    }
    return frame;
}

TextBlock::TextBlock(pugi::xml_node txBody, const TextStyleChain& chain, const TextFrame& frame,
                     double width, const RenderContext& context)
    : frame_(frame), width_(std::max(width, 0.1)) {
    layOut(context, txBody, chain);
}

TextBlock::~TextBlock() = default;

// One paragraph's input to the layout: its style, its runs and the run that sets the size of
// its bullet and of an empty line.
struct TextBlock::Source {
    int level = 0;
    ParagraphStyle style;
    std::vector<Piece> pieces;
    RunStyle lead;
    bool justify = false;
};

TextBlock::Source TextBlock::sourceOf(pugi::xml_node p, const TextStyleChain& chain,
                                      const RenderContext& context) {
    Source source;
    const pugi::xml_node pPr = child(p, "pPr");
    source.level = std::clamp(pPr.attribute("lvl").as_int(0), 0, kLevels - 1);
    // The inherited level style is computed once per block and cached; the copy below lets pPr
    // change it without touching later paragraphs at that level.
    if (!levels_[source.level])
        levels_[source.level] = chain.level(source.level, context);
    source.style = *levels_[source.level];
    applyParagraphProperties(source.style, pPr, context);
    source.pieces = piecesOf(p, source.style, frame_, context);
    // The lead run starts from the level's run with endParaRPr and fontScale, which sizes an empty
    // paragraph; a paragraph with pieces takes its first piece's style instead.
    source.lead = source.style.run;
    applyRunProperties(source.lead, child(p, "endParaRPr"), context);
    source.lead.size *= frame_.fontScale;
    if (!source.pieces.empty())
        source.lead = source.pieces.front().style;
    const ParagraphStyle::Align align = source.style.align;
    // Justification needs wrapping, since an unwrapped line is given a width of 1e9 and justifying
    // would stretch it across that.
    source.justify = frame_.wrap && (align == ParagraphStyle::Align::Justify ||
                                     align == ParagraphStyle::Align::Distributed);
    return source;
}

void TextBlock::setText(QTextLayout& layout, const Source& source) const {
    QString text;
    QList<QTextLayout::FormatRange> formats;
    for (const Piece& piece : source.pieces) {
        formats.append({int(text.size()), int(piece.text.size()), formatOf(piece.style)});
        text += piece.text;
    }
    layout.setText(text);
    // The layout's base font is the lead run's, which gives an empty paragraph its line height.
    layout.setFont(runFont(source.lead, source.lead.size));
    layout.setFormats(formats);
    QTextOption option;
    option.setWrapMode(frame_.wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere
                                   : QTextOption::ManualWrap);
    option.setTabStopDistance(source.style.defaultTab * kTextScale);
    option.setTextDirection(source.style.rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    // Centre and right alignment are applied in layOutLines, so the layout only justifies or
    // left-aligns, AlignAbsolute keeping left as left in right-to-left text.
    option.setAlignment(source.justify ? Qt::AlignJustify : (Qt::AlignLeft | Qt::AlignAbsolute));
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
}

// Sets the bullet (a paragraph without text has none) and returns where the first line's text
// starts: the bullet hangs at the first line's indent and the text follows it.
double TextBlock::placeBullet(Paragraph& paragraph, const Source& source, int number) const {
    const ParagraphStyle& style = source.style;
    const double bulletX = style.marginLeft + style.indent;
    // Without a bullet the first line starts at marginLeft plus indent, as a first-line indent.
    if (style.bullet.kind == Bullet::Kind::None || paragraph.layout.text().isEmpty())
        return bulletX;
    RunStyle bulletRun = source.lead;
    bulletRun.underline = bulletRun.strike = false;
    if (const QString face = bulletTypeface(style.bullet); !face.isEmpty())
        bulletRun.latin = face;
    // Point sizes are scaled by fontScale like the text; otherwise 20 pt lead text with
    // sizeFraction 0.8 gives a 16 pt bullet.
    const double size = style.bullet.sizePoints ? *style.bullet.sizePoints * frame_.fontScale
                                                : source.lead.size * style.bullet.sizeFraction;
    paragraph.bullet = bulletText(style.bullet, number);
    paragraph.bulletFont = runFont(bulletRun, size);
    paragraph.bulletColor = style.bullet.color.value_or(source.lead.color);
    const double bulletWidth =
        QFontMetricsF(paragraph.bulletFont).horizontalAdvance(paragraph.bullet) / kTextScale;
    const double x = style.rightToLeft ? width_ - bulletX - bulletWidth : bulletX;
    paragraph.bulletAt.setX(x * kTextScale);
    // The text starts at the margin unless the bullet reaches past it: marL 27 and indent -27 put
    // the bullet at 0, and an 8 pt bullet leaves the text at 27, a 30 pt one at 30.
    return std::max(style.marginLeft, bulletX + bulletWidth);
}

// Breaks the paragraph into lines from `y` down, places each and returns the y below the last.
double TextBlock::layOutLines(Paragraph& paragraph, const Source& source, double firstStart,
                              double y) const {
    const ParagraphStyle& style = source.style;
    Spacing lineSpacing = style.lineSpacing;
    // Only percent spacing is reduced, floored at 0.1: 100% with a 0.2 reduction becomes 0.8.
    if (lineSpacing.isPercent)
        lineSpacing.value = std::max(0.1, lineSpacing.value - frame_.lineReduction);
    QTextLayout& layout = paragraph.layout;
    layout.beginLayout();
    bool firstLine = true;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        const double start = firstLine ? firstStart : style.marginLeft;
        const double available = width_ - style.marginRight - start;
        // Unwrapped lines get a practically unlimited width, so only line separators break them.
        line.setLineWidth(frame_.wrap ? std::max(available, 0.1) * kTextScale : 1e9);
        const double natural = line.naturalTextWidth() / kTextScale;
        const double descent = line.descent() / kTextScale;
        // A single line is at least 1.2 times its largest font size high, as in the office
        // suite, whatever the font's own metrics say; the room goes above the text.
        const double ascent =
            std::max(line.ascent() / kTextScale,
                     kSingleLine * largestSize(source.pieces, line, source.lead.size) - descent);
        // Point spacing makes each line exactly that tall with its baseline a descent above the
        // bottom. Percent spacing scales ascent plus descent and takes the difference from above
        // the text: ascent 17, descent 4.6 and 0.8 give a 17.28 high line with its baseline 12.68
        // below its top.
        double height = lineSpacing.value;
        double baseline = lineSpacing.value - descent;
        if (lineSpacing.isPercent) {
            height = (ascent + descent) * lineSpacing.value;
            baseline = ascent - (ascent + descent) * (1 - lineSpacing.value);
        }
        const double left = style.rightToLeft ? style.marginRight : start;
        const double x =
            left + (source.justify ? 0 : alignmentOffset(style.align, available, natural));
        // QTextLine positions are the line's top, so the ascent is subtracted from the computed
        // baseline.
        line.setPosition(QPointF(x * kTextScale, (y + baseline - ascent) * kTextScale));
        if (firstLine)
            paragraph.bulletAt.setY((y + baseline) * kTextScale);
        y += height;
        firstLine = false;
    }
    layout.endLayout();
    return y;
}

// Space after a paragraph waits in pendingAfter and is added only when another paragraph follows,
// so the last one's space after is left out of height_. Percent spacings use the lead size.
void TextBlock::layOut(const RenderContext& context, pugi::xml_node txBody,
                       const TextStyleChain& chain) {
    Numbering numbering;
    double y = 0;
    double pendingAfter = 0;
    for (pugi::xml_node p : txBody.children()) {
        if (!isNamed(p, "p"))
            continue;
        const Source source = sourceOf(p, chain, context);
        auto paragraph = std::make_unique<Paragraph>();
        setText(paragraph->layout, source);
        int number = 0;
        // Empty paragraphs neither take a number nor break the count, so a blank line between
        // numbered items keeps their sequence.
        if (!paragraph->layout.text().isEmpty()) {
            if (source.style.bullet.kind == Bullet::Kind::AutoNumber)
                number = numbering.next(source.level, source.style.bullet);
            else
                numbering.skip(source.level);
        }
        const double firstStart = placeBullet(*paragraph, source, number);
        // Space before the first paragraph of a body is not added, as in the office suite.
        if (!paragraphs_.empty())
            y += pendingAfter + spacingOf(source.style.spaceBefore, source.lead.size);
        y = layOutLines(*paragraph, source, firstStart, y);
        pendingAfter = spacingOf(source.style.spaceAfter, source.lead.size);
        paragraphs_.push_back(std::move(paragraph));
    }
    height_ = y;
}

void TextBlock::draw(QPainter& painter, const QPointF& origin) const {
    const PainterState state(painter);
    painter.translate(origin);
    // Layout positions are in scaled units, so the painter is scaled down by kTextScale; each
    // layout draws at 0,0 since its lines carry their positions.
    painter.scale(1 / kTextScale, 1 / kTextScale);
    for (const auto& paragraph : paragraphs_) {
        paragraph->layout.draw(&painter, QPointF(0, 0));
        if (paragraph->bullet.isEmpty())
            continue;
        painter.setFont(paragraph->bulletFont);
        painter.setPen(paragraph->bulletColor);
        painter.drawText(paragraph->bulletAt, paragraph->bullet);
    }
}

namespace {

// The text laid out for `inner`; shrunk, where the frame allows, until it fits its height.
std::unique_ptr<TextBlock> fittedBlock(pugi::xml_node txBody, const TextStyleChain& chain,
                                       TextFrame frame, const QRectF& inner,
                                       const RenderContext& context) {
    // The frame is a copy, so the trial font scales below change only this function's frame.
    auto block = std::make_unique<TextBlock>(txBody, chain, frame, inner.width(), context);
    if (!frame.shrinkToFit || block->height() <= inner.height())
        return block;
    // Halve the interval of scales a few times: the largest that fits wins.
    double fits = 0.25, overflows = 1;
    std::unique_ptr<TextBlock> best;
    for (int step = 0; step < 6; ++step) {
        frame.fontScale = (fits + overflows) / 2;
        auto candidate = std::make_unique<TextBlock>(txBody, chain, frame, inner.width(), context);
        if (candidate->height() <= inner.height()) {
            fits = frame.fontScale;
            best = std::move(candidate);
        } else {
            overflows = frame.fontScale;
        }
    }
    if (!best) {
        frame.fontScale = fits;
        best = std::make_unique<TextBlock>(txBody, chain, frame, inner.width(), context);
    }
    return best;
}

} // namespace

double neededHeight(pugi::xml_node txBody, const TextStyleChain& chain, const TextFrame& frame,
                    double width, const RenderContext& context) {
    // Insets leave the width before layout and are added back to the height; no shrinking or
    // rotation happens here.
    const double inner = width - frame.insetLeft - frame.insetRight;
    return TextBlock(txBody, chain, frame, inner, context).height() + frame.insetTop +
           frame.insetBottom;
}

void drawTextBody(QPainter& painter, pugi::xml_node txBody, const TextStyleChain& chain,
                  const TextFrame& frame, const QRectF& box, const RenderContext& context) {
    if (!txBody)
        return;
    const PainterState state(painter);
    QRectF area = box;
    const double turn = frame.rotation + frame.vertical;
    if (turn != 0) {
        painter.translate(box.center());
        painter.rotate(turn);
        const bool sideways = frame.vertical != 0;
        // Vertical text swaps the box's width and height so its lines run along the box's height,
        // centred on the rotated origin.
        const QSizeF size = sideways ? box.size().transposed() : box.size();
        area = QRectF(QPointF(-size.width() / 2, -size.height() / 2), size);
    }
    const QRectF inner =
        area.adjusted(frame.insetLeft, frame.insetTop, -frame.insetRight, -frame.insetBottom);
    const std::unique_ptr<TextBlock> block = fittedBlock(txBody, chain, frame, inner, context);
    double top = inner.top();
    // Middle and bottom anchors share out or take the leftover height; text taller than the inner
    // area then starts above its top.
    if (frame.anchor == TextFrame::Anchor::Middle)
        top += (inner.height() - block->height()) / 2;
    else if (frame.anchor == TextFrame::Anchor::Bottom)
        top += inner.height() - block->height();
    block->draw(painter, QPointF(inner.left(), top));
}

} // namespace office::render
