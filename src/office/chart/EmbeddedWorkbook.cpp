/*
 * Packs a DataSheet into the bytes of a minimal .xlsx made of five zip entries, of which only the
 * worksheet depends on the data. worksheetXml writes one row element per sheet row and one cell
 * per non-empty cell, and workbookXml names the single sheet. The three fixed strings link package
 * to workbook and workbook to sheet. MemoryZip collects the entries in a libzip archive over an
 * in-memory buffer. bytes() must come last, since it closes the archive and reads the finished zip
 * back out of that buffer.
 */
#include "office/chart/EmbeddedWorkbook.h"

#include "office/chart/ChartDocument.h"

#include <zip.h>

#include <charconv>
#include <deque>
#include <sstream>

namespace office::chart {
namespace {

constexpr const char* kMain = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
constexpr const char* kRelationships =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

std::string xmlText(const pugi::xml_document& xml) {
    std::ostringstream out;
    xml.save(out, "", pugi::format_raw);
    return out.str();
}

// Empty cells are left out. A cell's reference joins columnName and the 1-based row, so column 2
// of row index 0 is "C1".
void appendCell(pugi::xml_node row, std::size_t rowIndex, std::size_t column,
                const DataCell& cell) {
    if (std::holds_alternative<std::monostate>(cell))
        return;
    pugi::xml_node c = row.append_child("c");
    c.append_attribute("r") = (columnName(column) + std::to_string(rowIndex + 1)).c_str();
    // Numbers go in <v> in to_chars' shortest form that reads back to the same double. Text is
    // written inline (t="inlineStr"), so the package needs no shared strings part.
    if (const auto* number = std::get_if<double>(&cell)) {
        char buffer[32];
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, *number).ptr;
        c.append_child("v").text().set(std::string(buffer, end).c_str());
        return;
    }
    c.append_attribute("t") = "inlineStr";
    c.append_child("is").append_child("t").text().set(std::get<std::string>(cell).c_str());
}

std::string worksheetXml(const DataSheet& sheet) {
    pugi::xml_document xml;
    pugi::xml_node worksheet = xml.append_child("worksheet");
    worksheet.append_attribute("xmlns") = kMain;
    pugi::xml_node data = worksheet.append_child("sheetData");
    // Row numbers start at 1, and a row with no non-empty cells still gets an empty row element.
    for (std::size_t r = 0; r < sheet.rows.size(); ++r) {
        pugi::xml_node row = data.append_child("row");
        row.append_attribute("r") = static_cast<unsigned>(r + 1);
        for (std::size_t c = 0; c < sheet.rows[r].size(); ++c)
            appendCell(row, r, c, sheet.rows[r][c]);
    }
    return xmlText(xml);
}

// The sheet's r:id "rId1" must match the Id in kWorkbookRelationships, which points it at
// worksheets/sheet1.xml.
std::string workbookXml() {
    pugi::xml_document xml;
    pugi::xml_node workbook = xml.append_child("workbook");
    workbook.append_attribute("xmlns") = kMain;
    workbook.append_attribute("xmlns:r") = kRelationships;
    pugi::xml_node sheet = workbook.append_child("sheets").append_child("sheet");
    sheet.append_attribute("name") = "Sheet1";
    sheet.append_attribute("sheetId") = 1;
    sheet.append_attribute("r:id") = "rId1";
    return xmlText(xml);
}

// The package's fixed parts around the worksheet.
constexpr const char* kContentTypes =
    "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
    "<Default Extension=\"rels\" "
    "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
    "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
    "<Override PartName=\"/xl/workbook.xml\" ContentType=\"application/"
    "vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
    "<Override PartName=\"/xl/worksheets/sheet1.xml\" ContentType=\"application/"
    "vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/></Types>";
constexpr const char* kPackageRelationships =
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
    "relationships/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>";
constexpr const char* kWorkbookRelationships =
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
    "relationships/worksheet\" Target=\"worksheets/sheet1.xml\"/></Relationships>";

[[noreturn]] void fail(zip_error_t* error) {
    const std::string text = zip_error_strerror(error);
    throw ChartError("The chart's workbook cannot be written: " + text);
}

// A zip built in memory: a chart's data changes at every paste, and a file for each would cost
// a disk write and its sync.
class MemoryZip {
public:
    // The archive takes over source_ and frees it at zip_close, so zip_source_keep adds a
    // reference that lets bytes() read the written zip from source_ afterwards. ZIP_TRUNCATE
    // starts from an empty archive.
    MemoryZip() {
        zip_error_init(&error_);
        source_ = zip_source_buffer_create(nullptr, 0, 0, &error_);
        if (!source_)
            fail(&error_);
        zip_source_keep(source_);
        archive_ = zip_open_from_source(source_, ZIP_TRUNCATE, &error_);
        if (!archive_)
            fail(&error_);
    }
    // An archive that bytes() did not close is discarded without writing. The reference taken by
    // zip_source_keep is then dropped.
    ~MemoryZip() {
        if (archive_)
            zip_discard(archive_);
        zip_source_free(source_);
        zip_error_fini(&error_);
    }
    MemoryZip(const MemoryZip&) = delete;
    MemoryZip& operator=(const MemoryZip&) = delete;

    // With freep 0, zip_source_buffer neither copies nor frees the bytes, and the archive reads
    // them only at zip_close, so each string is held in contents_ until then. A deque keeps
    // earlier strings where they are as more are added, where a growing vector could move them.
    void add(const char* name, std::string bytes) {
        contents_.push_back(std::move(bytes));
        const std::string& kept = contents_.back();
        zip_source_t* entry = zip_source_buffer(archive_, kept.data(), kept.size(), 0);
        // On failure the entry source is freed here, because it was not added to the archive.
        if (!entry || zip_file_add(archive_, name, entry, ZIP_FL_ENC_UTF_8) < 0) {
            zip_source_free(entry);
            fail(zip_get_error(archive_));
        }
    }

    // Callable once. Closing writes the archive into source_, and archive_ is set to null so the
    // destructor does not discard it. The zip is then read in one zip_source_read of stat.size
    // bytes, and a short read counts as failure.
    std::string bytes() {
        if (zip_close(archive_) < 0)
            fail(zip_get_error(archive_));
        archive_ = nullptr;
        zip_stat_t stat;
        if (zip_source_stat(source_, &stat) < 0 || zip_source_open(source_) < 0)
            fail(zip_source_error(source_));
        std::string bytes(stat.size, '\0');
        const zip_int64_t read = zip_source_read(source_, bytes.data(), bytes.size());
        zip_source_close(source_);
        if (read != static_cast<zip_int64_t>(bytes.size()))
            fail(zip_source_error(source_));
        return bytes;
    }

private:
    zip_error_t error_;
    zip_source_t* source_ = nullptr;
    zip_t* archive_ = nullptr;
    std::deque<std::string> contents_;
};

} // namespace

std::string embeddedWorkbook(const DataSheet& sheet) {
    MemoryZip zip;
    zip.add("[Content_Types].xml", kContentTypes);
    zip.add("_rels/.rels", kPackageRelationships);
    zip.add("xl/workbook.xml", workbookXml());
    zip.add("xl/_rels/workbook.xml.rels", kWorkbookRelationships);
    zip.add("xl/worksheets/sheet1.xml", worksheetXml(sheet));
    return zip.bytes();
}

} // namespace office::chart
