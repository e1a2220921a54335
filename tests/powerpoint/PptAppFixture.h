#pragma once

// A link and a fake presentation server with one open presentation, "Deck.pptx".

#include "fakes/FakePowerPoint.h"
#include "powerpoint/w_PowerpointObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class PptAppTest : public testing::Test {
protected:
    // Connects the link to the deck and forgets the calls that made.
    void connect() {
        app.ConnectPresentation(ppt.automationObject(deck));
        ppt.log().clear();
    }
    const std::vector<std::string>& calls() { return ppt.log().calls(); }
    int count(const char* member) { return ppt.log().count(member); }

    fakes::FakePowerPoint ppt;
    fakes::FakePresentation& deck = ppt.addPresentation(u"Deck.pptx");
    TPptApp app;
};
