#pragma once

// Reading the corpus facts of a deck (facts/<deck>.json): the decks there are, and the shape
// type codes that the facts name. Header-only; needs the engine's ShapeType.

#include "support/Corpus.h"
#include "support/JsonReader.h"

#include "office/presentation/ShapeType.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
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

namespace facts {

// The shape a reader of our capabilities sees for a fact: alternatives that require newer
// namespaces resolve to their fallback.
inline const json::Value& seenShape(const json::Value& fact) {
    if (fact["kind"].asString() != "AlternateContent")
        return fact;
    return fact["fallback"].asArray().at(0);
}

// The type code that a fact names outright: a placeholder, a group, a picture or media, a text
// box, and the frames whose content the facts name. Which drawn shape a geometry makes
// (AutoShape, freeform, line, callout) follows from rules that the table of shape types tests
// with fixtures of its own; for those, and for frames of unnamed content, there is none.
inline std::optional<office::ShapeType> statedShapeType(const json::Value& fact) {
    using office::ShapeType;
    const std::string kind = fact["kind"].asString();
    if (fact["has_ph"].asBool())
        return ShapeType::Placeholder;
    if (kind == "grpSp")
        return ShapeType::Group;
    if (kind == "pic")
        return fact.has("media") ? ShapeType::Media : ShapeType::Picture;
    if (fact["txBox"].asBool())
        return ShapeType::TextBox;
    if (kind != "graphicFrame")
        return std::nullopt;
    const std::string content = fact["graphic_kind"].asString();
    if (content == "table")
        return ShapeType::Table;
    if (content == "chart" || content == "chartex")
        return ShapeType::Chart;
    if (content == "diagram(SmartArt)")
        return ShapeType::SmartArt;
    if (content == "ole")
        return fact["ole"].asArray().at(0)["embedded_or_linked"].asString() == "embedded"
                   ? ShapeType::EmbeddedOleObject
                   : ShapeType::LinkedOleObject;
    return std::nullopt;
}

// Whether `type` agrees with the facts: the code they name, or else one of the codes of its
// element's family.
inline testing::AssertionResult typeAgreesWithFacts(office::ShapeType type,
                                                    const json::Value& fact) {
    using office::ShapeType;
    const auto code = [](ShapeType t) { return std::to_string(static_cast<int>(t)); };
    if (const std::optional<ShapeType> stated = statedShapeType(fact)) {
        if (type == *stated)
            return testing::AssertionSuccess();
        return testing::AssertionFailure()
               << "type " << code(type) << " where the facts name " << code(*stated);
    }
    const std::string kind = fact["kind"].asString();
    const std::vector<ShapeType> family =
        kind == "graphicFrame" ? std::vector{ShapeType::Unknown, ShapeType::Diagram}
                               : std::vector{ShapeType::AutoShape, ShapeType::Freeform,
                                             ShapeType::Line, ShapeType::Callout};
    if (std::find(family.begin(), family.end(), type) != family.end())
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "type " << code(type) << " for a " << kind;
}

} // namespace facts
} // namespace testsupport
