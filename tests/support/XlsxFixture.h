/*
 * Writes a minimal spreadsheet package with office::Package. Each sheet becomes a worksheet part,
 * and a workbook part lists the sheets. A shared-strings part and a styles part are always added,
 * and the workbook's relationships tie all of these together before the package is saved to
 * `file`. The sheet list refers to rId1, rId2 and so on, while the worksheet relationships are the
 * first ones added to the workbook, in sheet order, ahead of shared strings and styles.
 */
#pragma once

// A small .xlsx written for a test: one worksheet per entry, each given as the XML of its
// <sheetData> (and anything after it), with shared strings and cell formats the test names.

#include "office/opc/Package.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

struct XlsxSheet {
    std::string name;
    // Placed verbatim inside <worksheet>, with no escaping or checking.
    std::string body; // "<sheetData>...</sheetData>" and e.g. "<mergeCells>...</mergeCells>"
};

// `numberFormats` are the codes of cell formats 0, 1, 2, ... (custom codes get ids from 164).
inline void writeXlsx(const std::filesystem::path& file, const std::vector<XlsxSheet>& sheets,
                      const std::vector<std::string>& sharedStrings = {},
                      const std::vector<std::string>& numberFormats = {"General"}) {
    const std::string main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
    const std::string rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    auto package = office::Package::create();
    std::string sheetList;
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        // Sheets are numbered from one, so sheets[0] becomes sheet1.xml with sheetId 1.
        const std::string part = "xl/worksheets/sheet" + std::to_string(i + 1) + ".xml";
        package->addPart(
            part, "application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml",
            "<worksheet xmlns=\"" + main + "\">" + sheets[i].body + "</worksheet>");
        // Names, shared strings and format codes are spliced into the XML unescaped, so any &, <
        // or " in them must already be escaped by the test.
        sheetList += "<sheet name=\"" + sheets[i].name + "\" sheetId=\"" + std::to_string(i + 1) +
                     "\" r:id=\"rId" + std::to_string(i + 1) + "\"/>";
    }
    std::string strings;
    for (const auto& text : sharedStrings)
        strings += "<si><t xml:space=\"preserve\">" + text + "</t></si>";
    std::string formats, xfs;
    for (std::size_t i = 0; i < numberFormats.size(); ++i) {
        // Cell format 0 always uses built-in id 0 and writes no numFmt, so the text of
        // numberFormats[0] is never written. For {"General","0.00","yyyy-mm-dd"}, the xfs get ids
        // 0, 164 and 165, and a cell with s="2" takes "yyyy-mm-dd".
        const std::string id = i == 0 ? "0" : std::to_string(163 + i);
        if (i > 0)
            formats += "<numFmt numFmtId=\"" + id + "\" formatCode=\"" + numberFormats[i] + "\"/>";
        xfs += "<xf numFmtId=\"" + id + "\"/>";
    }
    // The workbook's Part is kept so that the worksheet, shared-strings and styles relationships
    // can be added to it below.
    office::Part& workbook = package->addPart(
        "xl/workbook.xml",
        "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml",
        "<workbook xmlns=\"" + main + "\" xmlns:r=\"" + rel + "\"><sheets>" + sheetList +
            "</sheets></workbook>");
    package->addRelationship(rel + "/officeDocument", "xl/workbook.xml");
    // These targets are relative to xl/, where the workbook lies.
    for (std::size_t i = 0; i < sheets.size(); ++i)
        workbook.addRelationship(rel + "/worksheet",
                                 "worksheets/sheet" + std::to_string(i + 1) + ".xml");
    package->addPart(
        "xl/sharedStrings.xml",
        "application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml",
        "<sst xmlns=\"" + main + "\">" + strings + "</sst>");
    // Written even when there are no shared strings, as an empty <sst>.
    workbook.addRelationship(rel + "/sharedStrings", "sharedStrings.xml");
    package->addPart("xl/styles.xml",
                     "application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml",
                     "<styleSheet xmlns=\"" + main + "\"><numFmts>" + formats +
                         "</numFmts><cellXfs>" + xfs + "</cellXfs></styleSheet>");
    // cellXfs lists one xf for each entry of numberFormats, so a cell's s index must stay below
    // numberFormats.size().
    workbook.addRelationship(rel + "/styles", "styles.xml");
    package->save(file);
}

} // namespace testsupport
