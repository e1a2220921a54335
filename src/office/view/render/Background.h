#pragma once

// The slide's background: the slide's own (p:bg), else its layout's, else its master's; white
// when none of them gives one.

#include <QRectF>

#include <span>

class QPainter;

namespace office {
class Part;
}

namespace office::render {

struct RenderContext;

// `parts` are the slide, its layout and its master (null where missing), in that order.
void paintBackground(QPainter& painter, const QRectF& slideRect, std::span<Part* const> parts,
                     RenderContext& context);

} // namespace office::render
