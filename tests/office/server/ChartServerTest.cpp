// The chart server: AddOLEObject("MSGraph.Chart") makes a Graph chart whose object answers its
// type, title and datasheet; Paste replaces the datasheet with the clipboard's table; the chart
// is saved as a native chart part and is a Graph chart again when the deck is reopened.

#include "office/server/chart/ChartServer.h"
#include "ServerTesting.h"
#include "automation/EOleException.h"
#include "automation/WideStrings.h"
#include "import/Graph2003.h"
#include "office/chart/ChartDocument.h"
#include "office/opc/Package.h"
#include "office/server/workbook/CopiedRange.h"
#include "office/workbook/Workbook.h"

#include <gtest/gtest.h>

using namespace PowerPoint;
using automation::DispatchRef;
using automation::OleVariant;
using servertest::ConnectedDeck;
using servertest::ScratchFolder;
namespace fs = std::filesystem;

namespace {

using Invokable = std::shared_ptr<automation::IDispatchInvoke>;

// All chart access below is late-bound: a member is reached by its DispId through IDispatchInvoke,
// as a Graph client would, rather than through typed wrappers. A missing interface is recorded as
// a failure.
Invokable invokable(const DispatchRef& object) {
    auto result = automation::QueryInterface<automation::IDispatchInvoke>(object);
    EXPECT_TRUE(result);
    return result;
}

// A property get passes no arguments and returns the member's value as a variant.
OleVariant get(const DispatchRef& object, automation::DispId member) {
    return invokable(object)->Invoke(member, automation::DISPATCH_PROPERTYGET, {});
}

// A property put passes the new value as its single argument.
void put(const DispatchRef& object, automation::DispId member, const OleVariant& value) {
    invokable(object)->Invoke(member, automation::DISPATCH_PROPERTYPUT, {value});
}

// A method call passes one OleVariant::missing() argument, which leaves an optional parameter out.
void call(const DispatchRef& object, automation::DispId member) {
    invokable(object)->Invoke(member, automation::DISPATCH_METHOD, {OleVariant::missing()});
}

// Cells is reached through three property gets: the chart's Application, that application's
// DataSheet, then the sheet's Cells.
DispatchRef cellsOf(const DispatchRef& chart) {
    const DispatchRef application = get(chart, Graph::ChartDispId::Application).toDispatch();
    const DispatchRef sheet = get(application, Graph::ApplicationDispId::DataSheet).toDispatch();
    return get(sheet, Graph::DataSheetDispId::Cells).toDispatch();
}

// Every chart here goes onto slide ID 257 at left 40, top 50, width 300 and height 200, under the
// class name without a version. Later checks compare Width with 300 and Left with 40.
ShapeRef addChart(ConnectedDeck& deck) {
    return deck.presentation->Slides()->FindBySlideID(257)->Shapes()->AddOLEObject(
        40, 50, 300, 200, u"MSGraph.Chart", u"", msoFalse, u"", 0, u"", msoFalse);
}

// Reads the chart back from its stored chart part rather than from the automation object. The
// engine shape is found by its ANSI name, and the part's bytes are loaded with pugixml and parsed
// as a chart space, so a .data comparison checks what a save would write.
office::chart::ChartDocument chartOf(ConnectedDeck& deck, const std::u16string& name) {
    const auto shape = deck.session().slide(257).findShape(automation::toAnsi(name));
    const office::Part* part = shape->chartPart();
    EXPECT_TRUE(part);
    pugi::xml_document xml;
    const std::string bytes = part->bytes();
    xml.load_buffer(bytes.data(), bytes.size());
    return office::chart::readChartSpace(xml.document_element());
}

// Three rows of two cells, each a typed value with its display text: an empty corner, the header
// "North", then year texts beside the numbers 12.5 and int32 7, whose texts are "12.50" and "7".
// The pasted sheet is expected to hold 12.5 and 7.0, so the typed values win over the texts.
office::server::CopiedRange typedCopy() {
    using office::server::CopiedCell;
    return {{{{OleVariant(), ""}, {OleVariant(u"North"), "North"}},
             {{OleVariant(u"2023"), "2023"}, {OleVariant(12.5), "12.50"}},
             {{OleVariant(u"2024"), "2024"}, {OleVariant(int32_t(7)), "7"}}}};
}

} // namespace

// The class name given without a version comes back as MSGraph.Chart.8. A fresh chart is clustered
// column, has no title and holds the default datasheet, and adding it marks the presentation
// unsaved.
TEST(ChartServer, AddsAGraphChartWithTheDefaultData) {
    REQUIRE_CORPUS();
    ConnectedDeck deck(testsupport::corpusFile("pptx/poi-SampleShow.pptx"));
    const ShapeRef shape = addChart(deck);
    EXPECT_EQ(shape->Type(), msoEmbeddedOLEObject);
    EXPECT_EQ(shape->OLEFormat()->ProgID(), u"MSGraph.Chart.8");
    EXPECT_FLOAT_EQ(shape->Width(), 300);
    const DispatchRef chart = shape->OLEFormat()->Object();
    ASSERT_TRUE(automation::Supports<Graph::Chart>(chart));
    EXPECT_EQ(get(chart, Graph::ChartDispId::ChartType).toInt(), Graph::xlColumnClustered);
    EXPECT_FALSE(get(chart, Graph::ChartDispId::HasTitle).toBool());
    EXPECT_EQ(chartOf(deck, shape->Name()).data, office::chart::defaultDataSheet());
    EXPECT_EQ(deck.presentation->Saved(), msoFalse);
}

TEST(ChartServer, TypeAndTitleAreSetAndUnofferedTypesRefused) {
    REQUIRE_CORPUS();
    ConnectedDeck deck(testsupport::corpusFile("pptx/poi-SampleShow.pptx"));
    const DispatchRef chart = addChart(deck)->OLEFormat()->Object();
    // Type 70 is accepted and read back. Type 68 is refused with an error that names the number,
    // and the type stays 70.
    put(chart, Graph::ChartDispId::ChartType, int32_t(70));
    EXPECT_EQ(get(chart, Graph::ChartDispId::ChartType).toInt(), 70);
    try {
        put(chart, Graph::ChartDispId::ChartType, int32_t(68));
        FAIL() << "68 is no offered type";
    } catch (const automation::EOleException& error) {
        EXPECT_NE(std::string(error.what()).find("68"), std::string::npos) << error.what();
    }
    EXPECT_EQ(get(chart, Graph::ChartDispId::ChartType).toInt(), 70) << "the refusal kept it";

    // ChartTitle exists only while HasTitle is true. The title's Text then round-trips a string
    // that holds a non-ASCII dash.
    EXPECT_THROW(get(chart, Graph::ChartDispId::ChartTitle), automation::EOleException)
        << "no title object without a title";
    put(chart, Graph::ChartDispId::HasTitle, true);
    const DispatchRef title = get(chart, Graph::ChartDispId::ChartTitle).toDispatch();
    put(title, Graph::ChartTitleDispId::Text, u"Umsatz – 2024");
    EXPECT_EQ(get(title, Graph::ChartTitleDispId::Text).toWideString(), u"Umsatz – 2024");
}

TEST(ChartServer, PasteReplacesTheWholeDatasheetFromTheTypedCopyOrTheText) {
    REQUIRE_CORPUS();
    ConnectedDeck deck(testsupport::corpusFile("pptx/poi-SampleShow.pptx"));
    const ShapeRef shape = addChart(deck);
    const DispatchRef cells = cellsOf(shape->OLEFormat()->Object());
    using office::chart::DataSheet;
    using std::string;

    // An empty clipboard source makes Paste take the typed copy published on the next line.
    office::server::setChartClipboardSource({});
    office::server::publishCopy(typedCopy());
    call(cells, Graph::RangeDispId::Paste);
    const DataSheet typed{{{{}, string("North")}, {string("2023"), 12.5}, {string("2024"), 7.0}}};
    EXPECT_EQ(chartOf(deck, shape->Name()).data, typed) << "numbers as numbers, nothing left over";

    // Once the clipboard holds other text, that text is the table.
    office::server::setChartClipboardSource([] { return std::string("\tA\r\nS\t3\r\n"); });
    // The text is tab-separated with CRLF row ends. Row one is an empty cell and "A", row two is
    // "S" and "3", and the numeric text becomes 3.0. The earlier three-row sheet is replaced
    // entirely.
    call(cells, Graph::RangeDispId::Paste);
    const DataSheet text{{{{}, string("A")}, {string("S"), 3.0}}};
    EXPECT_EQ(chartOf(deck, shape->Name()).data, text);

    // Delete on the cells leaves the datasheet with no rows at all.
    call(cells, Graph::RangeDispId::Delete);
    EXPECT_TRUE(chartOf(deck, shape->Name()).data.rows.empty());
    // The text source is cleared again so it cannot feed a Paste that runs later.
    office::server::setChartClipboardSource({});
}

TEST(ChartServer, ASavedChartReopensAsAGraphChartThatStillWorks) {
    REQUIRE_CORPUS();
    ScratchFolder folder;
    const fs::path saved = folder / "with chart.pptx";
    std::u16string name;
    {
        // This deck lives inside the block, so it is destroyed before the saved file is reopened.
        ConnectedDeck deck(testsupport::corpusFile("pptx/poi-SampleShow.pptx"));
        const ShapeRef shape = addChart(deck);
        name = shape->Name();
        const DispatchRef chart = shape->OLEFormat()->Object();
        // Type 58 and a title are set so the reopened chart can show that both survived the save.
        put(chart, Graph::ChartDispId::ChartType, int32_t(58));
        put(chart, Graph::ChartDispId::HasTitle, true);
        put(get(chart, Graph::ChartDispId::ChartTitle).toDispatch(), Graph::ChartTitleDispId::Text,
            u"Kept");
        deck.presentation->SaveAs(automation::toWide(saved.string()));
    }
    // Reopened, the shape is again an embedded Graph object at left 40, with its type and title
    // kept. Its data is still the default because no paste happened before the save.
    ConnectedDeck reopened(saved);
    const ShapeRef shape = reopened.shape(257, name);
    EXPECT_EQ(shape->Type(), msoEmbeddedOLEObject);
    EXPECT_EQ(shape->OLEFormat()->ProgID(), u"MSGraph.Chart.8");
    EXPECT_FLOAT_EQ(shape->Left(), 40);
    const DispatchRef chart = shape->OLEFormat()->Object();
    EXPECT_EQ(get(chart, Graph::ChartDispId::ChartType).toInt(), 58);
    EXPECT_EQ(
        get(get(chart, Graph::ChartDispId::ChartTitle).toDispatch(), Graph::ChartTitleDispId::Text)
            .toWideString(),
        u"Kept");
    EXPECT_EQ(chartOf(reopened, name).data, office::chart::defaultDataSheet());
    // Pasting the three-row typed copy into the reopened chart replaces the default rows.
    office::server::publishCopy(typedCopy());
    call(cellsOf(chart), Graph::RangeDispId::Paste);
    EXPECT_EQ(chartOf(reopened, name).data.rows.size(), 3u);

    // The embedded workbook follows the paste, readable by a workbook reader.
    const auto shapeOf = reopened.session().slide(257).findShape(automation::toAnsi(name));
    const office::Part* chartPart = shapeOf->chartPart();
    ASSERT_TRUE(chartPart);
    // The embedded workbook is the chart part's relationship whose type ends in /package. If
    // several matched, the last one would be taken.
    const office::Part* workbook = nullptr;
    for (const office::Relationship& relationship : chartPart->relationships())
        if (relationship.type.ends_with("/package"))
            workbook = chartPart->related(relationship.id);
    ASSERT_TRUE(workbook);
    const fs::path file = folder / "embedded.xlsx";
    // The bytes are written out because openWorkbook reads from a file path.
    servertest::writeBytes(file, workbook->bytes());
    const auto book = office::workbook::openWorkbook(file);
    ASSERT_EQ(book->sheets.size(), 1u);
    const auto& sheet = book->sheets.front();
    // Cells are addressed by row, then column, counting from 1, matching typedCopy: (1,2) is the
    // header, (2,2) the number 12.5 and (3,1) the year text. A fourth row could only be left over
    // from the default data.
    ASSERT_TRUE(sheet.cell(1, 2));
    EXPECT_EQ(sheet.cell(1, 2)->text, "North");
    ASSERT_TRUE(sheet.cell(2, 2));
    EXPECT_EQ(sheet.cell(2, 2)->number, 12.5);
    ASSERT_TRUE(sheet.cell(3, 1));
    EXPECT_EQ(sheet.cell(3, 1)->text, "2024");
    EXPECT_FALSE(sheet.cell(4, 1)) << "nothing of the default data is left";
}
