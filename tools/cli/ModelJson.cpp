#include "ModelJson.h"

#include "JsonWriter.h"

namespace cli {
namespace {

void writeShape(JsonWriter& json, const TTShape& shape) {
    json.beginObject();
    json.key("ShapeName");
    json.value(shape.ShapeName);
    json.key("ShapeType");
    json.value(shape.ShapeType);
    json.key("ShapeID");
    json.value(shape.ShapeID);
    json.key("SlideID");
    json.value(shape.SlideID);
    json.key("OleType");
    json.value(shape.OleType);
    json.key("IsTitle");
    json.boolean(shape.IsTitle);
    json.endObject();
}

void writeSlide(JsonWriter& json, const TTSlide& slide) {
    json.beginObject();
    json.key("SlideID");
    json.value(slide.SlideID);
    json.key("SlideName");
    json.value(slide.SlideName);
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
    json.key("PreName");
    json.value(presentation.PreName);
    json.key("Name");
    json.value(presentation.Name);
    json.key("PresentationName");
    json.value(presentation.PresentationName);
    json.key("Layout");
    json.value(presentation.Layout);
    json.key("Slides");
    json.beginArray();
    for (int i = 0; i < presentation.Slides->Count(); ++i)
        writeSlide(json, *presentation.SlideByIndex(i));
    json.endArray();
    json.endObject();
}

} // namespace cli
