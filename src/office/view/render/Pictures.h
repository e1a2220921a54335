#pragma once

// Pictures: the blip of a picture shape or a picture fill, cropped (srcRect), stretched or tiled
// into its box; a neutral stand-in where a picture cannot be shown.

#include <QRectF>
#include <QString>

#include <pugixml.hpp>

class QPainter;

namespace office {
class Part;
}

namespace office::render {

struct RenderContext;

// Draws the picture of a blipFill (p:blipFill or a:blipFill) into `box`. False when there is no
// picture to show: none embedded, or bytes that cannot be decoded here (EMF, WMF ...).
bool paintBlipFill(QPainter& painter, pugi::xml_node blipFill, Part* part, const QRectF& box,
                   RenderContext& context);

// Draws a whole image part stretched over `box`; false when it cannot be decoded here.
bool paintImagePart(QPainter& painter, const Part& image, const QRectF& box,
                    RenderContext& context);

// A light frame crossed by its diagonals, with `label` inside: where a picture or an object
// cannot be drawn, the slide still shows that something is there and what.
void paintStandIn(QPainter& painter, const QRectF& box, const QString& label);

// A light frame with `text` inside, where content (a diagram's text) can be shown only plainly.
void paintTextStandIn(QPainter& painter, const QRectF& box, const QString& text);

} // namespace office::render
