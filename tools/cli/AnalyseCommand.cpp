// analyse FILE: opens the deck on the presentation server, has the presentation link analyse it
// as the tool does, and prints the model it built.

#include "CliCommand.h"
#include "JsonWriter.h"

#include "office/server/Application.h"
#include "powerpoint/w_PowerpointObject.h"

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

void writePresentation(std::ostream& out, const TTPresentation& presentation) {
    JsonWriter json(out);
    json.beginObject();
    json.key("PreName");
    json.value(presentation.PreName);
    json.key("Slides");
    json.beginArray();
    for (int i = 0; i < presentation.Slides->Count(); ++i)
        writeSlide(json, *presentation.SlideByIndex(i));
    json.endArray();
    json.endObject();
}

} // namespace

int runAnalyse(const std::vector<std::string>& arguments, std::ostream& out) {
    if (arguments.size() != 1)
        throw UsageError(arguments.empty() ? "no file given" : "only one file can be analysed");
    const auto application = office::server::Application::create();
    TPptApp link;
    link.ConnectPresentation(application->openPresentation(arguments.front()));
    link.ReadPresentation();
    writePresentation(out, *link.Dovudor->Presentation);
    return 0;
}

} // namespace cli
