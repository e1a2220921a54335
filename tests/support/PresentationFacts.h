#pragma once

// Reading the corpus facts of a deck (facts/<deck>.json): the decks there are, and the shape
// type code the office suite reports for a shape the facts describe. Header-only; needs the
// engine's ShapeType.

#include "support/Corpus.h"
#include "support/JsonReader.h"

#include "office/presentation/ShapeType.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

// The file names of the corpus's .pptx and .pptm decks, sorted; none without the corpus.
inline std::vector<std::string> corpusDecks() {
    std::vector<std::string> decks;
    if (!haveCorpus())
        return decks;
    for (const auto& entry : std::filesystem::directory_iterator(corpusFile("pptx")))
        decks.push_back(entry.path().filename().string());
    std::sort(decks.begin(), decks.end());
    return decks;
}

inline json::Value deckFacts(const std::string& deck) {
    return json::parseFile(corpusFile("facts/" + deck + ".json").string());
}

// A deck's file name as a test name: letters and digits kept, the rest '_'.
inline std::string testNameOf(std::string name) {
    std::replace_if(
        name.begin(), name.end(),
        [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
}

namespace facts {

inline bool isLineCallout(const std::string& preset) {
    for (const char* stem : {"callout", "accentCallout", "borderCallout", "accentBorderCallout"}) {
        for (char n : {'1', '2', '3'}) {
            if (preset == std::string(stem) + n)
                return true;
        }
    }
    return false;
}

inline office::ShapeType graphicType(const json::Value& fact) {
    using office::ShapeType;
    const std::string kind = fact["graphic_kind"].asString();
    if (kind == "table")
        return ShapeType::Table;
    if (kind == "chart" || kind == "chartex")
        return ShapeType::Chart;
    if (kind == "diagram(SmartArt)")
        return ShapeType::SmartArt;
    if (kind == "ole")
        return fact["ole"].asArray().at(0)["embedded_or_linked"].asString() == "embedded"
                   ? ShapeType::EmbeddedOleObject
                   : ShapeType::LinkedOleObject;
    return fact["graphicData_uri"].asString().ends_with("/compatibility") ? ShapeType::Diagram
                                                                          : ShapeType::Unknown;
}

// The shape a reader of our capabilities sees for a fact: alternatives that require newer
// namespaces resolve to their fallback.
inline const json::Value& seenShape(const json::Value& fact) {
    if (fact["kind"].asString() != "AlternateContent")
        return fact;
    return fact["fallback"].asArray().at(0);
}

// The type code the office suite reports for the shape a fact describes.
inline office::ShapeType shapeType(const json::Value& fact) {
    using office::ShapeType;
    const std::string kind = fact["kind"].asString();
    const std::string geometry = fact.has("geometry") ? fact["geometry"].asString() : "";
    if (fact["has_ph"].asBool())
        return ShapeType::Placeholder;
    if (kind == "grpSp")
        return ShapeType::Group;
    if (kind == "pic")
        return fact.has("media") ? ShapeType::Media : ShapeType::Picture;
    if (kind == "graphicFrame")
        return graphicType(fact);
    if (fact["txBox"].asBool())
        return ShapeType::TextBox;
    if (geometry == "custGeom")
        return ShapeType::Freeform;
    if (isLineCallout(geometry))
        return ShapeType::Callout;
    if (geometry == "line" || geometry == "straightConnector1")
        return ShapeType::Line;
    return ShapeType::AutoShape;
}

} // namespace facts
} // namespace testsupport
