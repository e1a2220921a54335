// Tables: the grid, cell fills from the cell and from the table style, and rows that grow to
// fit their text.

#include "SlideFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace fixture;

const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);
const QColor kGreen(0, 160, 0);

// Builds one table cell holding a single 12 pt run; `properties` goes inside tcPr, where the tests
// put a cell's own fill.
std::string cell(const std::string& text, const std::string& properties = "") {
    return "<a:tc><a:txBody><a:bodyPr/><a:lstStyle/><a:p><a:r><a:rPr lang=\"en-US\" "
           "sz=\"1200\"/><a:t>" +
           text + "</a:t></a:r></a:p></a:txBody><a:tcPr>" + properties + "</a:tcPr></a:tc>";
}

// A table frame at (100, 100) with two 100 pt columns and rows of 40 pt.
std::string table(const std::string& rows, const std::string& tblPr = "<a:tblPr/>") {
    // The frame's offset of 1270000 EMU is 100 pt at 12700 EMU per point, its width 2540000 is the
    // two 100 pt columns, and its height 1016000 is 80 pt, two rows of 40.
    return R"(<p:graphicFrame><p:nvGraphicFramePr><p:cNvPr id="40" name="Table"/>)"
           R"(<p:cNvGraphicFramePr/><p:nvPr/></p:nvGraphicFramePr><p:xfrm>)"
           R"(<a:off x="1270000" y="1270000"/><a:ext cx="2540000" cy="1016000"/></p:xfrm>)"
           R"(<a:graphic><a:graphicData uri="http://schemas.openxmlformats.org/drawingml/2006/table">)"
           R"(<a:tbl>)" +
           tblPr + R"(<a:tblGrid><a:gridCol w="1270000"/><a:gridCol w="1270000"/></a:tblGrid>)" +
           rows + "</a:tbl></a:graphicData></a:graphic></p:graphicFrame>";
}

std::string row(const std::string& cells, int heightPoints = 40) {
    return "<a:tr h=\"" + std::to_string(heightPoints * 12700) + "\">" + cells + "</a:tr>";
}

TEST(Tables, CellFillCoversExactlyItsCell) {
    SlideFixture f;
    // Cell b is the second column of the first row: x from 100 + 100 = 200, y from 100, size 100
    // by 40.
    f.addShapes(table(row(cell("a") + cell("b", solid("FF0000"))) + row(cell("c") + cell("d"))));
    EXPECT_EQ(boundsOf(f.render(), kRed), QRect(200, 100, 100, 40));
}

TEST(Tables, MergedCellsSpanTheirColumns) {
    SlideFixture f;
    // Inserting at offset 5 puts the attribute right after "<a:tc", so the first cell spans both
    // grid columns and the hMerge cell only continues it; red must reach from x 100 to 300.
    f.addShapes(table(row(cell("wide", solid("FF0000")).replace(5, 0, " gridSpan=\"2\"") +
                          "<a:tc hMerge=\"1\"><a:txBody><a:bodyPr/><a:lstStyle/><a:p/></a:txBody>"
                          "<a:tcPr/></a:tc>")));
    EXPECT_EQ(boundsOf(f.render(), kRed), QRect(100, 100, 200, 40));
}

TEST(Tables, StyleFillsTheFirstRowAndTheRestByTheirParts) {
    SlideFixture f;
    // The style goes into the presentation's table-styles part, which a new document must already
    // have, and the table picks it by styleId.
    office::Part* styles = office::relatedByType(f.document->presentationPart(), "tableStyles");
    ASSERT_TRUE(styles);
    appendXml(styles->xml().document_element(),
              R"(<a:tblStyle styleId="{TEST}" styleName="Test"><a:wholeTbl><a:tcStyle><a:fill>)" +
                  solid("0000FF") +
                  R"(</a:fill></a:tcStyle></a:wholeTbl><a:firstRow><a:tcStyle>)"
                  R"(<a:fill>)" +
                  solid("FF0000") + "</a:fill></a:tcStyle></a:firstRow></a:tblStyle>");
    f.addShapes(table(row(cell("a") + cell("b")) + row(cell("c") + cell("d", solid("00A000"))),
                      "<a:tblPr firstRow=\"1\"><a:tableStyleId>{TEST}</a:tableStyleId></a:tblPr>"));
    const QImage image = f.render();
    EXPECT_EQ(boundsOf(image, kRed), QRect(100, 100, 200, 40));
    // Blue is left only for cell c: firstRow paints all of row one red, and cell d has its own
    // green.
    EXPECT_EQ(boundsOf(image, kBlue), QRect(100, 140, 100, 40));
    EXPECT_EQ(boundsOf(image, kGreen), QRect(200, 140, 100, 40)); // the cell's own fill wins
}

TEST(Tables, RowsGrowToFitTheirText) {
    SlideFixture f;
    std::string words;
    for (int i = 0; i < 30; ++i)
        words += "word ";
    // Thirty words at 12 pt cannot fit on one line of a 100 pt column, so the first row, written
    // as 20 pt, must grow; the red cell below starts where that row ends and keeps its 40 pt.
    f.addShapes(
        table(row(cell(words) + cell("b"), 20) + row(cell("c", solid("FF0000")) + cell("d"))));
    const QRect red = boundsOf(f.render(), kRed);
    EXPECT_GT(red.top(), 160); // far below the 20 pt written for the first row
    EXPECT_NEAR(red.height(), 40, 1);
}

} // namespace
