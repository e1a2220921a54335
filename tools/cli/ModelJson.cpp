/*
 * Writes the presentation model as one JSON object: the presentation's own members, then a Slides
 * array with one object per slide, each holding its shapes in a Shapes array. Slides and shapes
 * are walked by index from 0 up to their lists' Count.
 */
#include "ModelJson.h"

#include "JsonWriter.h"

namespace cli {
namespace {

void writeShape(JsonWriter& json, const TTShape& shape) {
    json.beginObject();
    json.member("ShapeName", shape.ShapeName);
    json.member("ShapeType", shape.ShapeType);
    json.member("ShapeID", shape.ShapeID);
    json.member("SlideID", shape.SlideID);
    json.member("OleType", shape.OleType);
    json.member("IsTitle", shape.IsTitle);
    json.endObject();
}

void writeSlide(JsonWriter& json, const TTSlide& slide) {
    json.beginObject();
    json.member("SlideID", slide.SlideID);
    json.member("SlideName", slide.SlideName);
    // Title is written by hand rather than with member because it is narrow text, converted from
    // UTF-8 by valueUtf8.
    json.key("Title");
    json.valueUtf8(slide.Title);
    json.key("Shapes");
    json.beginArray();
    for (int i = 0; i < slide.Shapes->Count(); ++i)
        writeShape(json, *slide.ShapeByIndex(i));
    json.endArray();
    json.endObject();
}

} // namespace

void writePresentation(std::ostream& out, const TTPresentation& presentation) {
    JsonWriter json(out);
    json.beginObject();
    json.member("PreName", presentation.PreName);
    json.member("Name", presentation.Name);
    json.member("PresentationName", presentation.PresentationName);
    json.member("Layout", presentation.Layout);
    json.key("Slides");
    json.beginArray();
    for (int i = 0; i < presentation.Slides->Count(); ++i)
        writeSlide(json, *presentation.SlideByIndex(i));
    json.endArray();
    json.endObject();
}

} // namespace cli
