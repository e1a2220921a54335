// Embedded objects come only from providers registered for their class.

#include "DocumentFixture.h"

#include "office/presentation/OleObjects.h"

#include <gtest/gtest.h>

namespace {

class OleObjects : public fixture::DocumentTest {
protected:
    void SetUp() override {
        // Checked before the base SetUp and before opening the copy, which reads a corpus file.
        REQUIRE_CORPUS();
        DocumentTest::SetUp();
        document_ = openCopy("poi-SampleShow.pptx");
    }
    std::unique_ptr<office::PresentationDocument> document_;
};

// A provider that writes what an embedded object of its class looks like.
void writeOleFrame(const office::OleObjectRequest& request) {
    // Fills in the frame the request carries: it marks graphicData with the OLE uri and writes the
    // requested class name, as passed, into progId.
    pugi::xml_node data = request.frame.child("a:graphic").child("a:graphicData");
    data.append_attribute("uri") = "http://schemas.openxmlformats.org/presentationml/2006/ole";
    pugi::xml_node ole = data.append_child("p:oleObj");
    ole.append_attribute("progId") = std::string(request.className).c_str();
    ole.append_child("p:embed");
}

// The registry key is "MSGraph.Chart" but the request asks for "msgraph.chart". Lookup therefore
// ignores case, while progId keeps the request's spelling because writeOleFrame copies
// request.className.
TEST_F(OleObjects, ProviderOfTheClassMakesTheObject) {
    office::OleObjectRegistry registry;
    registry.add("MSGraph.Chart", writeOleFrame);
    office::Slide slide = document_->slide(1);
    const office::PointRect box{36, 72, 360, 216};

    const office::Shape object = slide.addOleObject(registry, "msgraph.chart", box);
    EXPECT_EQ(object.type(), office::ShapeType::EmbeddedOleObject);
    EXPECT_EQ(object.progId(), "msgraph.chart");
    EXPECT_EQ(object.name(), "Object 3");
    EXPECT_EQ(object.bounds(), box);

    // The shape is looked up by the name it was given, so the name must survive the save.
    const auto reopened = saveAndReopen(*document_);
    const office::Shape saved = *reopened->slide(1).findShape("Object 3");
    EXPECT_EQ(saved.type(), office::ShapeType::EmbeddedOleObject);
    EXPECT_EQ(saved.bounds(), box);
}

// Neither an unregistered class nor a provider that throws may leave a shape behind; afterwards
// slide 1 holds only its two original shapes.
TEST_F(OleObjects, ClassesWithoutAProviderOrAFailingProviderLeaveNothing) {
    office::OleObjectRegistry registry;
    registry.add("Failing.Object", [](const office::OleObjectRequest&) {
        throw office::PresentationError("the provider failed");
    });
    office::Slide slide = document_->slide(1);
    try {
        slide.addOleObject(registry, "Excel.Sheet.8", {0, 0, 10, 10});
        FAIL() << "an object without a provider was made";
    } catch (const office::PresentationError& error) {
        // The error names the missing class inside double quotes.
        EXPECT_NE(std::string(error.what()).find("\"Excel.Sheet.8\""), std::string::npos);
    }
    EXPECT_THROW(slide.addOleObject(registry, "Failing.Object", {0, 0, 10, 10}),
                 office::PresentationError);
    EXPECT_EQ(fixture::shapeNames(slide),
              (std::vector<std::string>{"Title 1", "Content Placeholder 2"}));
}

} // namespace
