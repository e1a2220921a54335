#pragma once

// Embedded objects (Shapes.AddOLEObject): the engine makes an object of a class only through a
// provider registered for that class, such as the chart provider for "MSGraph.Chart".

#include "base/ProgIdMap.h"

#include <pugixml.hpp>

#include <functional>
#include <string>
#include <string_view>

namespace office {

class Slide;

// What a provider fills: `frame` is a new p:graphicFrame at the top of the slide's z-order with
// its id, name ("Object N") and position in place and an empty a:graphic/a:graphicData, whose
// uri and content the provider writes (adding the parts and relationships it needs).
struct OleObjectRequest {
    Slide& slide;
    pugi::xml_node frame;
    std::string_view className;
};

using OleObjectProvider = std::function<void(const OleObjectRequest&)>;

// A chart program's object is saved as a native chart, which every reader draws; this mark on
// its frame keeps what it is (an embedded object of `progId`, Shape.Type 7) across a save.
void markEmbeddedChart(pugi::xml_node frame, std::string_view progId);
// The mark of a chart frame; null for frames that carry none.
pugi::xml_node embeddedChartMarkOf(pugi::xml_node frame);

// Providers by class name (ProgID), found as automation servers find their classes.
class OleObjectRegistry {
public:
    // Registers `provider` for `className`, replacing an earlier one.
    void add(std::string_view className, OleObjectProvider provider);
    const OleObjectProvider* find(std::string_view className) const;

private:
    base::ProgIdMap<OleObjectProvider> providers_;
};

} // namespace office
