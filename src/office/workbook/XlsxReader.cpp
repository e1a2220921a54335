// The .xlsx reader: the workbook part and its sheets, shared strings and cell formats, over the
// engine's package layer. Elements are matched by local name, so the transitional and the strict
// vocabulary read alike.

#include "base/AsciiCase.h"
#include "base/Quoted.h"
#include "office/opc/Package.h"
#include "office/workbook/NumberFormat.h"
#include "office/workbook/Readers.h"
#include "office/xml/Names.h"

#include <charconv>
#include <cstdio>
#include <map>
#include <optional>

namespace office::workbook {

namespace {

using office::xml::child;
using office::xml::isNamed;

// The tail is compared ignoring ASCII case, so relationship and content types match in whatever
// case the package writes them.
bool endsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() &&
           base::equalIgnoringAsciiCase(text.substr(text.size() - suffix.size()), suffix);
}

// Numbers in the file are written the same in every locale; the C library's readers follow the
// process's locale, which the program's toolkit sets from the user's.
double numberOf(std::string_view text) {
    // from_chars leaves value untouched when it cannot parse the text, so such text reads as 0. It
    // stops at the first character that cannot continue the number, without failing.
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// "2009-05-07T11:01:02.5" (the time optional) as a 1900-system serial; nothing when malformed.
std::optional<double> isoDateSerial(std::string_view text) {
    // %n stores how many characters were consumed and does not count toward fields. used is set
    // after the day and again after the seconds, so it ends at the end of the date or at the end
    // of the time. Only year, month and day are required. A partial time leaves the missing parts
    // at 0 and used at the end of the date.
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, used = 0;
    const std::string copy(text);
    const int fields = std::sscanf(copy.c_str(), "%4d-%2d-%2d%nT%2d:%2d:%2d%n", &year, &month, &day,
                                   &used, &hour, &minute, &second, &used);
    if (fields < 3 || month < 1 || month > 12 || day < 1 || day > 31)
        return std::nullopt;
    double fraction = 0;
    // copy[used] may be the terminating null character, which std::string lets one read. Example:
    // "2009-05-07T11:01:02.5" gives six fields and used 19. copy[19] is '.', so fraction is
    // numberOf("0.5") = 0.5, and the time becomes 39662.5 seconds.
    if (copy[static_cast<std::size_t>(used)] == '.')
        fraction = numberOf("0" + copy.substr(static_cast<std::size_t>(used)));
    return dateSerial(year, month, day, hour * 3600.0 + minute * 60.0 + second + fraction);
}

class XlsxReader {
public:
    XlsxReader(const std::filesystem::path& file, const WorkbookLimits& limits)
        : file_(file), limits_(limits) {}

    std::unique_ptr<Workbook> read() {
        // Any PackageError from opening the package or reading its parts becomes a WorkbookError
        // carrying the package's message. WorkbookErrors thrown by fail pass through unchanged.
        try {
            package_ = Package::open(file_);
            readWorkbook();
        } catch (const PackageError& error) {
            throw WorkbookError(error.what());
        }
        return std::move(book_);
    }

private:
    [[noreturn]] void fail(const std::string& fault) const {
        throw WorkbookError(base::quoted(file_) + " is not a sound workbook: " + fault + ".");
    }

    Part& workbookPart() const {
        // Takes the first package relationship whose type ends in /officeDocument and whose target
        // part exists. fail throws, so the function never falls off its end.
        for (const Relationship& relationship : package_->relationships())
            if (endsWith(relationship.type, "/officeDocument"))
                if (Part* part = package_->part(relationship.target))
                    return *part;
        fail("it has no workbook part");
    }

    void readWorkbook() {
        Part& part = workbookPart();
        const pugi::xml_node root = part.xml().document_element();
        if (!isNamed(root, "workbook"))
            fail("its main part " + base::quoted(part.name()) + " is no workbook");
        book_->date1904 = office::xml::flag(child(root, "workbookPr"), "date1904").value_or(false);
        // Shared strings are read before any sheet because readCell copies them by index. Styles
        // fill styleFormats, which a cell's style value indexes.
        readSharedStrings(part);
        readStyles(part);
        // Children other than sheet are skipped. The sheet limit is checked before each sheet is
        // read, so at most maxSheets sheets are read.
        for (const pugi::xml_node sheet : child(root, "sheets").children()) {
            if (!isNamed(sheet, "sheet"))
                continue;
            if (book_->sheets.size() >= limits_.maxSheets)
                fail("it has more than " + std::to_string(limits_.maxSheets) + " sheets");
            readSheet(part, sheet);
        }
    }

    Part* relatedOfType(Part& from, std::string_view typeSuffix) const {
        // Only the first relationship whose type matches is tried, and whatever from.related
        // returns for it is the result; later matches are never used.
        for (const Relationship& relationship : from.relationships())
            if (endsWith(relationship.type, typeSuffix))
                return from.related(relationship.id);
        return nullptr;
    }

    static std::string runText(pugi::xml_node item) {
        // Rich text is the plain text of its runs; phonetic runs are reading aids, not text.
        std::string text;
        // Only t elements directly below the item and the t of each r are read, in document order;
        // any other child adds nothing.
        for (const pugi::xml_node node : item.children()) {
            if (isNamed(node, "t"))
                text += node.text().get();
            else if (isNamed(node, "r"))
                text += child(node, "t").text().get();
        }
        return text;
    }

    void readSharedStrings(Part& workbook) {
        Part* part = relatedOfType(workbook, "/sharedStrings");
        // Without a shared-string part the table stays empty, and any cell of type "s" then fails
        // its index check.
        if (!part)
            return;
        for (const pugi::xml_node item : part->xml().document_element().children()) {
            if (!isNamed(item, "si"))
                continue;
            // The count is checked before each push, so the table holds at most maxSharedStrings
            // strings.
            if (sharedStrings_.size() >= limits_.maxSharedStrings)
                fail("it has more than " + std::to_string(limits_.maxSharedStrings) +
                     " shared strings");
            sharedStrings_.push_back(runText(item));
        }
    }

    void readStyles(Part& workbook) {
        Part* part = relatedOfType(workbook, "/styles");
        if (!part)
            return;
        const pugi::xml_node root = part->xml().document_element();
        std::map<std::uint32_t, std::string> customFormats;
        // Custom formats are collected first. A later numFmt with the same id replaces the earlier
        // one.
        for (const pugi::xml_node format : child(root, "numFmts").children())
            if (isNamed(format, "numFmt"))
                customFormats[format.attribute("numFmtId").as_uint()] =
                    format.attribute("formatCode").as_string();
        for (const pugi::xml_node xf : child(root, "cellXfs").children()) {
            if (!isNamed(xf, "xf"))
                continue;
            // An xf's position among cellXfs is the style index that a cell's s attribute names. A
            // missing numFmtId reads as 0.
            const std::uint32_t id = xf.attribute("numFmtId").as_uint();
            const auto custom = customFormats.find(id);
            book_->styleFormats.push_back(custom != customFormats.end()
                                              ? custom->second
                                              : std::string(builtinNumberFormat(id)));
        }
    }

    static Visibility visibilityOf(std::string_view state) {
        if (state == "hidden")
            return Visibility::Hidden;
        if (state == "veryHidden")
            return Visibility::VeryHidden;
        // Any other state, or none at all, is Visible.
        return Visibility::Visible;
    }

    static SheetKind kindOf(std::string_view relationshipType) {
        if (endsWith(relationshipType, "/chartsheet"))
            return SheetKind::Chart;
        if (endsWith(relationshipType, "/dialogsheet"))
            return SheetKind::Dialog;
        if (endsWith(relationshipType, "/xlMacrosheet") ||
            endsWith(relationshipType, "/xlIntlMacrosheet"))
            return SheetKind::Macro;
        return SheetKind::Worksheet;
    }

    void readSheet(Part& workbook, pugi::xml_node entry) {
        const std::string name = entry.attribute("name").as_string();
        // The lambda accepts the id attribute whose namespace URI ends in /relationships, so the
        // prefix the file binds to that namespace does not matter.
        const pugi::xml_attribute id = office::xml::attribute(
            entry, "id", [](std::string_view uri) { return endsWith(uri, "/relationships"); });
        const Relationship* relationship = workbook.relationship(id.as_string());
        Part* part = relationship ? workbook.related(relationship->id) : nullptr;
        // part is non-null only when relationship is, so relationship is dereferenced below only
        // after this check.
        if (!part)
            fail("the sheet " + base::quoted(name) + " has no part");
        Sheet& sheet = book_->sheets.emplace_back(
            name, kindOf(relationship->type), visibilityOf(entry.attribute("state").as_string()));
        const pugi::xml_node root = part->xml().document_element();
        readCells(sheet, child(root, "sheetData"));
        // Merge references that parseA1 rejects are dropped rather than failing the read.
        for (const pugi::xml_node merge : child(root, "mergeCells").children())
            if (const auto range = parseA1(merge.attribute("ref").as_string()))
                sheet.addMergedRange(*range);
        sheet.finish();
    }

    void checkPlace(const Sheet& sheet, std::uint32_t row, std::uint32_t column) const {
        // Rows 1 to maxRows and columns 1 to maxColumns pass. A row written as r="0" fails here,
        // and so does the count limit, which is checked before the cell is added.
        if (row == 0 || row > limits_.maxRows || column == 0 || column > limits_.maxColumns)
            fail("the sheet " + base::quoted(sheet.name()) +
                 " has a cell outside the sheet at row " + std::to_string(row) + ", column " +
                 std::to_string(column));
        if (sheet.cellCount() >= limits_.maxCellsPerSheet)
            fail("the sheet " + base::quoted(sheet.name()) + " has more than " +
                 std::to_string(limits_.maxCellsPerSheet) + " cells");
    }

    // Rows and cells may leave out their positions: they then follow the one before.
    void readCells(Sheet& sheet, pugi::xml_node data) {
        std::uint32_t row = 0;
        for (const pugi::xml_node rowNode : data.children()) {
            if (!isNamed(rowNode, "row"))
                continue;
            // A row without r follows the previous row, so a first row without r is row 1. column
            // restarts at 0 in every row, so a cell without r takes the column after the previous
            // cell of the same row. Example: in row 3, a cell r="B3" followed by one without r
            // lands at C3.
            row = rowNode.attribute("r") ? rowNode.attribute("r").as_uint() : row + 1;
            std::uint32_t column = 0;
            for (const pugi::xml_node cellNode : rowNode.children()) {
                if (!isNamed(cellNode, "c"))
                    continue;
                Cell cell;
                cell.row = row;
                cell.column = column + 1;
                // A cell's own reference overrides both row and column. For a range, only its
                // first cell is used, so "A1:B2" places the cell at A1.
                if (const char* reference = cellNode.attribute("r").as_string(); *reference) {
                    const auto place = parseA1(reference);
                    if (!place)
                        fail("the sheet " + base::quoted(sheet.name()) +
                             " has the cell reference " + base::quoted(reference));
                    cell.row = place->firstRow;
                    cell.column = place->firstColumn;
                }
                column = cell.column;
                checkPlace(sheet, cell.row, cell.column);
                readCell(sheet, cellNode, cell);
                sheet.addCell(std::move(cell));
            }
        }
    }

    void readCell(const Sheet& sheet, pugi::xml_node node, Cell& cell) const {
        // A missing s attribute reads as style 0.
        cell.style = node.attribute("s").as_uint();
        cell.formula = static_cast<bool>(child(node, "f"));
        const std::string_view type = node.attribute("t").as_string();
        const pugi::xml_node value = child(node, "v");
        const char* text = value.text().get();
        // inlineStr is tested before the presence of v, because inline text carries no v. Any
        // other cell without v is Blank whatever its type, including a formula with no cached
        // result.
        if (type == "inlineStr") {
            cell.type = CellType::Text;
            cell.text = runText(child(node, "is"));
        } else if (!value) {
            cell.type = CellType::Blank;
        } else if (type == "s") {
            // The index goes through numberOf, so "1.5" gives index 1 and unparsable text gives 0.
            // The negated range test also rejects NaN, since every comparison with NaN is false.
            const double index = numberOf(text);
            if (!(index >= 0 && index < static_cast<double>(sharedStrings_.size())))
                fail("the cell " + a1(cell.row, cell.column) + " of " + base::quoted(sheet.name()) +
                     " refers to shared string " + base::quoted(text) + " of " +
                     std::to_string(sharedStrings_.size()));
            cell.type = CellType::Text;
            cell.text = sharedStrings_[static_cast<std::size_t>(index)];
        } else if (type == "str") {
            cell.type = CellType::Text;
            cell.text = text;
        } else if (type == "b") {
            cell.type = CellType::Boolean;
            // Only "1" and "true" give true; any other text gives false.
            cell.number = std::string_view(text) == "1" || std::string_view(text) == "true";
        } else if (type == "d") {
            // A date written as text: stored as the serial a number-typed date cell holds.
            const auto serial = isoDateSerial(text);
            if (!serial)
                fail("the cell " + a1(cell.row, cell.column) + " of " + base::quoted(sheet.name()) +
                     " holds the date " + base::quoted(text));
            cell.type = CellType::Number;
            // isoDateSerial counts in the 1900 system. Subtracting 1462 gives the 1904 system's
            // serial for the same moment, so the stored number reads like any number-typed date in
            // this workbook.
            cell.number = book_->date1904 ? *serial - 1462 : *serial;
        } else if (type == "e") {
            cell.type = CellType::Error;
            // An error text that cellErrorOf does not know becomes CellError::Value.
            cell.error = cellErrorOf(text).value_or(CellError::Value);
        } else {
            // Any other type, including none and "n", is read as a number.
            cell.type = CellType::Number;
            cell.number = numberOf(text);
        }
        // The limit counts characters, but cell.text holds UTF-8 bytes, up to 4 per character, so
        // the byte cap is four times the limit: 32767 gives 131068 bytes.
        if (cell.text.size() > limits_.maxStringLength * 4)
            fail("the cell " + a1(cell.row, cell.column) + " of " + base::quoted(sheet.name()) +
                 " holds a text longer than " + std::to_string(limits_.maxStringLength) +
                 " characters");
    }

    std::filesystem::path file_;
    WorkbookLimits limits_;
    std::unique_ptr<Package> package_;
    std::unique_ptr<Workbook> book_ = std::make_unique<Workbook>();
    std::vector<std::string> sharedStrings_;
};

} // namespace

std::unique_ptr<Workbook> readXlsx(const std::filesystem::path& file,
                                   const WorkbookLimits& limits) {
    // Each call builds and uses a fresh reader.
    return XlsxReader(file, limits).read();
}

} // namespace office::workbook
