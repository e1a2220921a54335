// The .xls reader: the binary workbook format (BIFF8, and the BIFF5 that came before it) in the
// "Workbook" or "Book" stream of a compound file. Only what carries sheets and cell values is
// read; every other record is stepped over by its length.

#include "automation/WideStrings.h"
#include "base/Quoted.h"
#include "office/workbook/NumberFormat.h"
#include "office/workbook/Readers.h"

#include <cstring>
#include <functional>
#include <map>

namespace office::workbook {

namespace {

// Record type codes as they stand in the first two bytes of each record header. readGlobals and
// readSheet act on these types and step over any other type by its length.
enum RecordType : std::uint16_t {
    kFormula = 0x0006,
    kEof = 0x000A,
    kDateMode = 0x0022,
    kFilePass = 0x002F,
    kContinue = 0x003C,
    kWsBool = 0x0081,
    kBoundSheet = 0x0085,
    kMulRk = 0x00BD,
    kMulBlank = 0x00BE,
    kRString = 0x00D6,
    kXf = 0x00E0,
    kMergeCells = 0x00E5,
    kSst = 0x00FC,
    kLabelSst = 0x00FD,
    kBlank = 0x0201,
    kNumber = 0x0203,
    kLabel = 0x0204,
    kBoolErr = 0x0205,
    kString = 0x0207,
    kRk = 0x027E,
    kFormat = 0x041E,
    kBof = 0x0809,
};

// kBiff8 is the version field of a BOF record. Any other version is read with the older 8-bit text
// layout. The two substream codes are the BOF's second field, and kDialogFlag is a bit of the
// WSBOOL record's first field.
constexpr std::uint16_t kBiff8 = 0x0600;
constexpr std::uint16_t kChartSubstream = 0x0020;
constexpr std::uint16_t kMacroSubstream = 0x0040;
constexpr std::uint16_t kDialogFlag = 0x0010;

// data views bytes inside the reader's stream_, so a Record stays valid only while that reader
// lives.
struct Record {
    std::uint16_t type = 0;
    std::string_view data;
};

// Bytes read by position with their bounds checked; a short read is the record's fault.
class Bytes {
public:
    // fail_ is held by reference, so a Bytes must not outlive the function it was given; in this
    // file that function is the reader's failer_. take tests at and count separately so that at +
    // count cannot wrap. A read past the end calls fail_, which throws through fail before any
    // byte is copied.
    Bytes(std::string_view data, const std::function<void(const std::string&)>& fail)
        : data_(data), fail_(fail) {}

    std::uint8_t u8(std::size_t at) const { return static_cast<std::uint8_t>(take(at, 1)[0]); }
    // Fields sit at any offset in a record, so values are copied out with memcpy rather than read
    // through a cast pointer.
    std::uint16_t u16(std::size_t at) const {
        std::uint16_t value;
        std::memcpy(&value, take(at, 2).data(), 2);
        return value;
    }
    std::uint32_t u32(std::size_t at) const {
        std::uint32_t value;
        std::memcpy(&value, take(at, 4).data(), 4);
        return value;
    }
    double f64(std::size_t at) const {
        double value;
        std::memcpy(&value, take(at, 8).data(), 8);
        return value;
    }
    std::string_view take(std::size_t at, std::size_t count) const {
        if (at > data_.size() || count > data_.size() - at)
            fail_("a record is shorter than its content");
        return data_.substr(at, count);
    }
    std::size_t size() const { return data_.size(); }

private:
    std::string_view data_;
    const std::function<void(const std::string&)>& fail_;
};

// Characters as stored: one byte each (the low half of UTF-16) or two.
std::string decodeCharacters(std::string_view bytes, bool wide) {
    // Both widths are first gathered as UTF-16 code units and then converted together by
    // automation::toAnsi. A wide run of odd length drops its last byte, because size / 2 rounds
    // down. One-byte characters go through unsigned char, so bytes from 0x80 up become U+0080 to
    // U+00FF instead of being sign-extended.
    std::u16string text;
    if (wide) {
        text.resize(bytes.size() / 2);
        std::memcpy(text.data(), bytes.data(), text.size() * 2);
    } else {
        for (const char c : bytes)
            text += static_cast<char16_t>(static_cast<unsigned char>(c));
    }
    return automation::toAnsi(text);
}

// RK packs a number into 32 bits. If bit 1 is set, the upper 30 bits are a signed integer, taken
// with a signed shift. If bit 1 is clear, they are the upper 30 bits of a double whose other 34
// bits are zero. Bit 0 then divides by 100. Example: 0x0000018F has both bits set, so 399 >> 2 =
// 99, then 0.99. Example: 0x3FF00000 has neither bit and gives the double 1.0.
double decodeRk(std::uint32_t rk) {
    double value;
    if (rk & 0x02) {
        value = static_cast<double>(static_cast<std::int32_t>(rk) >> 2);
    } else {
        const std::uint64_t bits = std::uint64_t(rk & 0xFFFFFFFC) << 32;
        std::memcpy(&value, &bits, 8);
    }
    return (rk & 0x01) ? value / 100 : value;
}

// The shared-string table: the SST record and the CONTINUE records after it, read as one
// sequence except that a string's characters that go on in the next record start there with a
// new byte that says their width.
class SharedStringReader {
public:
    // chunks are the payloads of the SST record and of each CONTINUE record after it, in stream
    // order. fail_ is held by reference, as in Bytes.
    SharedStringReader(std::vector<std::string_view> chunks,
                       const std::function<void(const std::string&)>& fail)
        : chunks_(std::move(chunks)), fail_(fail) {}

    // The SST payload begins with two 32-bit counts: the first is skipped, the second says how
    // many strings follow. The reserve is capped at a third of the bytes, since every string needs
    // at least three header bytes; a claimed count larger than the data could hold therefore
    // allocates nothing for the excess. A table that runs out before count strings fails instead
    // of returning fewer.
    std::vector<std::string> read(const WorkbookLimits& limits) {
        skip(4);
        const std::uint32_t count = u32();
        if (count > limits.maxSharedStrings)
            fail_("the shared-string table claims " + std::to_string(count) +
                  " strings, more than " + std::to_string(limits.maxSharedStrings));
        std::vector<std::string> strings;
        strings.reserve(std::min<std::size_t>(count, totalSize() / 3));
        for (std::uint32_t i = 0; i < count; ++i) {
            if (atEnd())
                fail_("the shared-string table claims " + std::to_string(count) +
                      " strings but holds " + std::to_string(i));
            strings.push_back(string(limits));
        }
        return strings;
    }

private:
    std::size_t totalSize() const {
        std::size_t size = 0;
        for (const auto chunk : chunks_)
            size += chunk.size();
        return size;
    }

    // Moves past every chunk already read to its end, empty chunks included. Afterwards pos_ == 0
    // means the position is at the start of a chunk. Returns true only when no chunk is left.
    bool atEnd() {
        while (chunk_ < chunks_.size() && pos_ == chunks_[chunk_].size())
            ++chunk_, pos_ = 0;
        return chunk_ >= chunks_.size();
    }

    std::uint8_t u8() {
        if (atEnd())
            fail_("the shared-string table ends inside a string");
        return static_cast<std::uint8_t>(chunks_[chunk_][pos_++]);
    }
    std::uint16_t u16() { return static_cast<std::uint16_t>(u8() | (u8() << 8)); }
    std::uint32_t u32() { return u16() | (std::uint32_t(u16()) << 16); }
    // Advances across chunk boundaries by as much of each chunk as is left, and fails if the
    // chunks run out first. It never reads a width byte in a new chunk.
    void skip(std::size_t count) {
        while (count > 0) {
            if (atEnd())
                fail_("the shared-string table ends inside a string");
            const std::size_t step = std::min(count, chunks_[chunk_].size() - pos_);
            pos_ += step;
            count -= step;
        }
    }

    // The header holds a 16-bit character count, then a flag byte: bit 0 wide, bit 2 phonetic
    // data, bit 3 formatting runs. The run count and the phonetic byte size follow only when their
    // flags are set. Only the characters are kept; the runs (4 bytes each) and the phonetic bytes
    // after them are skipped.
    std::string string(const WorkbookLimits& limits) {
        const std::uint16_t length = u16();
        const std::uint8_t flags = u8();
        const std::uint16_t runs = (flags & 0x08) ? u16() : 0;
        const std::uint32_t phonetic = (flags & 0x04) ? u32() : 0;
        if (length > limits.maxStringLength)
            fail_("a shared string is longer than " + std::to_string(limits.maxStringLength) +
                  " characters");
        bool wide = flags & 0x01;
        std::string text;
        std::size_t remaining = length;
        bool first = true;
        // Characters are copied chunk by chunk. Whenever a later chunk is entered (pos_ back at 0
        // after the first piece), that chunk's first byte resets the width, so one string may
        // switch between one and two bytes per character. The first piece never reads a width
        // byte, even when the header ended exactly at a chunk's end. Example: 5 wide characters
        // with 6 bytes left take 3 characters here, and the next chunk's flag byte decides how the
        // last 2 are read.
        while (remaining > 0) {
            if (atEnd())
                fail_("the shared-string table ends inside a string");
            if (!first && pos_ == 0)
                wide = u8() & 0x01;
            first = false;
            const std::size_t width = wide ? 2 : 1;
            const std::size_t available = (chunks_[chunk_].size() - pos_) / width;
            if (available == 0) {
                // A record may end in the middle of nothing but padding; go on with the next.
                pos_ = chunks_[chunk_].size();
                continue;
            }
            const std::size_t count = std::min(remaining, available);
            text += decodeCharacters(chunks_[chunk_].substr(pos_, count * width), wide);
            pos_ += count * width;
            remaining -= count;
        }
        skip(std::size_t(runs) * 4 + phonetic);
        return text;
    }

    std::vector<std::string_view> chunks_;
    const std::function<void(const std::string&)>& fail_;
    std::size_t chunk_ = 0;
    std::size_t pos_ = 0;
};

// Reads the stream once for the globals, then once for each sheet, starting at the offset its
// BOUNDSHEET record gave. A reader serves one read() call, since read moves book_ out.
class XlsReader {
public:
    XlsReader(const cfb::CompoundFile& compoundFile, const std::filesystem::path& file,
              const WorkbookLimits& limits)
        : file_(file), limits_(limits) {
        // "Workbook" is tried before "Book". A compound file holding neither is refused here, at
        // construction. stream_ keeps the bytes that every Record views.
        if (compoundFile.hasStream("Workbook"))
            stream_ = compoundFile.stream("Workbook");
        else if (compoundFile.hasStream("Book"))
            stream_ = compoundFile.stream("Book");
        else
            fail("it holds no workbook stream");
    }

    std::unique_ptr<Workbook> read() {
        readGlobals();
        // readBoundSheet pushes sheets and sheetOffsets_ together, so index i of one matches index
        // i of the other.
        for (std::size_t i = 0; i < book_->sheets.size(); ++i)
            readSheet(book_->sheets[i], sheetOffsets_[i]);
        return std::move(book_);
    }

private:
    [[noreturn]] void fail(const std::string& fault) const {
        throw WorkbookError(base::quoted(file_) + " is not a sound workbook: " + fault + ".");
    }

    // Reads the 4-byte header (type, then payload size) at pos and moves pos past the payload.
    // Callers keep pos within stream_, so the subtractions cannot wrap. A header cut short, or a
    // size beyond what is left of the stream, fails with its offset.
    Record recordAt(std::size_t& pos) const {
        if (stream_.size() - pos < 4)
            fail("the workbook stream ends inside a record header at offset " +
                 std::to_string(pos));
        Record record;
        std::uint16_t size;
        std::memcpy(&record.type, stream_.data() + pos, 2);
        std::memcpy(&size, stream_.data() + pos + 2, 2);
        if (size > stream_.size() - pos - 4)
            fail("the record at offset " + std::to_string(pos) + " is " + std::to_string(size) +
                 " bytes long, longer than what is left of its stream");
        record.data = std::string_view(stream_).substr(pos + 4, size);
        pos += 4 + size;
        return record;
    }

    // Every Bytes reports through failer_, so its faults carry the file name.
    Bytes bytesOf(const Record& record) const { return Bytes(record.data, failer_); }

    // A name or format text: 8-bit characters before BIFF8, a width flag from BIFF8 on.
    std::string text(const Bytes& bytes, std::size_t at, std::size_t length) const {
        // Before BIFF8 the text is simply length bytes. From BIFF8 on, a flag byte at at comes
        // first and its bit 0 selects two bytes per character, so length counts characters, not
        // bytes.
        if (!biff8_)
            return decodeCharacters(bytes.take(at, length), false);
        const bool wide = bytes.u8(at) & 0x01;
        return decodeCharacters(bytes.take(at + 1, length * (wide ? 2 : 1)), wide);
    }

    void readGlobals() {
        std::size_t pos = 0;
        const Record bof = recordAt(pos);
        if (bof.type != kBof)
            fail("the workbook stream does not begin with a BOF record");
        // The version is the BOF's first field. Anything other than 0x0600 selects the pre-BIFF8
        // text layout for every name and format read later.
        biff8_ = bytesOf(bof).u16(0) == kBiff8;
        // formats maps a format id to the code its FORMAT record gives. xfFormats keeps each XF's
        // format id in record order, because a cell's style is an index into that order.
        std::map<std::uint16_t, std::string> formats;
        std::vector<std::uint16_t> xfFormats;
        while (pos < stream_.size()) {
            // at keeps the SST record's own offset, so readSharedStrings can read that record
            // again together with the CONTINUE records behind it. This loop then meets those
            // CONTINUE records and steps over them.
            const std::size_t at = pos;
            const Record record = recordAt(pos);
            const Bytes bytes = bytesOf(record);
            switch (record.type) {
            case kFilePass:
                refuseEncrypted(file_);
            case kDateMode:
                // A DATEMODE value of 1 selects the 1904 date system; any other value leaves the
                // 1900 system.
                book_->date1904 = bytes.u16(0) == 1;
                break;
            case kBoundSheet:
                readBoundSheet(bytes);
                break;
            case kFormat:
                // In BIFF8, FORMAT has a 16-bit length at 2 and flagged text at 4. Before BIFF8 it
                // has an 8-bit length at 2 and text at 3. A later FORMAT with the same id replaces
                // the earlier one.
                formats[bytes.u16(0)] =
                    biff8_ ? text(bytes, 4, bytes.u16(2)) : text(bytes, 3, bytes.u8(2));
                break;
            case kXf:
                // The XF's format id is its second 16-bit field.
                xfFormats.push_back(bytes.u16(2));
                break;
            case kSst:
                readSharedStrings(at);
                break;
            case kEof:
                // Setting pos to the end stops the loop, which leaves every record after the
                // globals' EOF to readSheet.
                pos = stream_.size();
                break;
            default:
                break;
            }
        }
        // XF ids are resolved only after the loop, so an XF is matched with its FORMAT whichever
        // record comes first. An id with no FORMAT record takes the code builtinNumberFormat
        // gives.
        for (const std::uint16_t id : xfFormats) {
            const auto custom = formats.find(id);
            book_->styleFormats.push_back(
                custom != formats.end() ? custom->second : std::string(builtinNumberFormat(id)));
        }
    }

    void readBoundSheet(const Bytes& bytes) {
        if (book_->sheets.size() >= limits_.maxSheets)
            fail("it has more than " + std::to_string(limits_.maxSheets) + " sheets");
        // BOUNDSHEET layout: a 32-bit stream offset of the sheet's BOF, visibility in the low two
        // bits of byte 4, sheet type in byte 5, name length in byte 6 and the name from byte 7.
        const std::uint32_t offset = bytes.u32(0);
        // A stored visibility of 3 is clamped to 2, VeryHidden.
        const auto visibility = static_cast<Visibility>(std::min(bytes.u8(4) & 0x03, 2));
        const std::uint8_t type = bytes.u8(5);
        if (type == 6) // a Visual Basic module is no sheet
            return;
        // Type 2 is a chart and 1 a macro sheet. Any other type, such as 0, is a worksheet until
        // the sheet's own BOF or WSBOOL record says otherwise.
        const SheetKind kind = type == 2   ? SheetKind::Chart
                               : type == 1 ? SheetKind::Macro
                                           : SheetKind::Worksheet;
        book_->sheets.emplace_back(text(bytes, 7, bytes.u8(6)), kind, visibility);
        sheetOffsets_.push_back(offset);
    }

    void readSharedStrings(std::size_t pos) {
        // pos is the SST offset that readGlobals passed in. Each CONTINUE record right after the
        // SST joins chunks, and the first record of another type ends the table. next is a scratch
        // position, so the record that ends the table is not consumed.
        std::vector<std::string_view> chunks{recordAt(pos).data};
        while (pos < stream_.size()) {
            std::size_t next = pos;
            const Record record = recordAt(next);
            if (record.type != kContinue)
                break;
            chunks.push_back(record.data);
            pos = next;
        }
        sharedStrings_ = SharedStringReader(std::move(chunks), failer_).read(limits_);
    }

    void readSheet(Sheet& sheet, std::size_t pos) {
        // This check comes before recordAt, since a BOUNDSHEET offset can point anywhere.
        if (pos >= stream_.size())
            fail("the sheet " + base::quoted(sheet.name()) + " begins outside the workbook stream");
        const Record bof = recordAt(pos);
        if (bof.type != kBof)
            fail("the sheet " + base::quoted(sheet.name()) + " does not begin with a BOF record");
        // The BOF's second field names the substream. Chart and macro substreams correct the kind
        // that BOUNDSHEET gave.
        const std::uint16_t substream = bytesOf(bof).u16(2);
        if (substream == kChartSubstream)
            sheet.setKind(SheetKind::Chart);
        else if (substream == kMacroSubstream)
            sheet.setKind(SheetKind::Macro);
        // depth counts BOF records against EOF records. The sheet ends at the EOF that brings
        // depth back to 0, and records seen while depth is above 1 belong to an embedded substream
        // and are skipped.
        int depth = 1;
        // A text result follows its formula in a STRING record, with at most records that add
        // no cell between them.
        bool awaitingString = false;
        while (depth > 0 && pos < stream_.size()) {
            const Record record = recordAt(pos);
            if (record.type == kBof) {
                ++depth; // a chart embedded in the sheet brings its own substream
                continue;
            }
            if (record.type == kEof) {
                --depth;
                continue;
            }
            if (depth > 1)
                continue;
            // Only a STRING record that follows a text-result formula sets text. Any other STRING
            // record goes to readSheetRecord, which ignores its type.
            if (record.type == kString && awaitingString) {
                const Bytes bytes = bytesOf(record);
                sheet.lastCell().text = text(bytes, 2, bytes.u16(0));
                awaitingString = false;
                continue;
            }
            // Only a record that added a cell changes awaitingString. A cell-less record between a
            // formula and its STRING keeps the expectation, and any new cell ends it. So at a
            // STRING, lastCell() is always the formula's cell.
            const std::size_t cellsBefore = sheet.cellCount();
            const bool textResult = readSheetRecord(sheet, record);
            if (sheet.cellCount() != cellsBefore)
                awaitingString = textResult;
        }
        // finish also runs when the stream ends before the sheet's EOF, so a sheet cut short keeps
        // the cells already read.
        sheet.finish();
    }

    // Every cell record starts with a 16-bit row at 0. at points at the cell's 16-bit XF index.
    // Row and column are stored 0-based and made 1-based here. The count is checked before the
    // cell is added, so a sheet holds at most maxCellsPerSheet cells.
    Cell& addCell(Sheet& sheet, const Bytes& bytes, std::size_t at, std::uint16_t column) {
        if (sheet.cellCount() >= limits_.maxCellsPerSheet)
            fail("the sheet " + base::quoted(sheet.name()) + " has more than " +
                 std::to_string(limits_.maxCellsPerSheet) + " cells");
        Cell cell;
        cell.row = std::uint32_t(bytes.u16(0)) + 1;
        cell.column = std::uint32_t(column) + 1;
        cell.style = bytes.u16(at);
        return sheet.addCell(std::move(cell));
    }

    // Reads one record of a sheet; true for a formula whose text result the next STRING record
    // carries.
    bool readSheetRecord(Sheet& sheet, const Record& record) {
        const Bytes bytes = bytesOf(record);
        switch (record.type) {
        case kWsBool:
            // A WSBOOL with the dialog bit set marks a dialog sheet, which BOUNDSHEET does not
            // tell apart from a worksheet.
            if (bytes.u16(0) & kDialogFlag)
                sheet.setKind(SheetKind::Dialog);
            break;
        case kNumber: {
            Cell& cell = addCell(sheet, bytes, 4, bytes.u16(2));
            cell.type = CellType::Number;
            // NUMBER holds the XF at 4 and an 8-byte double at 6.
            cell.number = bytes.f64(6);
            break;
        }
        case kRk: {
            Cell& cell = addCell(sheet, bytes, 4, bytes.u16(2));
            cell.type = CellType::Number;
            cell.number = decodeRk(bytes.u32(6));
            break;
        }
        case kMulRk: {
            // MULRK holds the first column at 2 and the last column in the record's final two
            // bytes. Between them is one 6-byte entry per column: XF, then RK. Example: columns 2
            // to 4 give entries at 4, 10 and 16. If last is below first, no cell is added.
            const std::uint16_t first = bytes.u16(2);
            const std::uint16_t last = bytes.u16(bytes.size() - 2);
            for (std::uint32_t column = first; column <= last; ++column) {
                const std::size_t at = 4 + (column - first) * 6;
                Cell& cell = addCell(sheet, bytes, at, static_cast<std::uint16_t>(column));
                cell.type = CellType::Number;
                cell.number = decodeRk(bytes.u32(at + 2));
            }
            break;
        }
        case kBlank:
            addCell(sheet, bytes, 4, bytes.u16(2));
            break;
        case kMulBlank: {
            // MULBLANK is laid out the same way, but each column has only a 2-byte XF, so entry
            // offsets step by 2.
            const std::uint16_t first = bytes.u16(2);
            const std::uint16_t last = bytes.u16(bytes.size() - 2);
            for (std::uint32_t column = first; column <= last; ++column)
                addCell(sheet, bytes, 4 + (column - first) * 2, static_cast<std::uint16_t>(column));
            break;
        }
        case kLabelSst: {
            // The shared-string index sits at 6 and is checked against the table before the cell
            // is added.
            const std::uint32_t index = bytes.u32(6);
            if (index >= sharedStrings_.size())
                fail("a cell of " + base::quoted(sheet.name()) + " refers to shared string " +
                     std::to_string(index) + " of " + std::to_string(sharedStrings_.size()));
            Cell& cell = addCell(sheet, bytes, 4, bytes.u16(2));
            cell.type = CellType::Text;
            cell.text = sharedStrings_[index];
            break;
        }
        case kLabel:
        case kRString: {
            Cell& cell = addCell(sheet, bytes, 4, bytes.u16(2));
            cell.type = CellType::Text;
            // LABEL and RSTRING hold a 16-bit character count at 6 and text from 8. RSTRING's
            // formatting runs after the text are not read.
            cell.text = text(bytes, 8, bytes.u16(6));
            break;
        }
        case kBoolErr: {
            Cell& cell = addCell(sheet, bytes, 4, bytes.u16(2));
            // Byte 6 holds the value or error code, and byte 7 says which of the two it is.
            setBoolOrError(cell, bytes.u8(6), bytes.u8(7) != 0);
            break;
        }
        case kFormula:
            return readFormula(sheet, bytes);
        case kMergeCells:
            for (std::uint16_t i = 0, count = bytes.u16(0); i < count; ++i) {
                // MERGECELLS holds a count, then 8 bytes per range: first row, last row, first
                // column, last column, each 0-based. CellRange takes first row, first column, last
                // row, last column, hence the offsets 0, 4, 2 and 6.
                const std::size_t at = 2 + std::size_t(i) * 8;
                sheet.addMergedRange(
                    {std::uint32_t(bytes.u16(at)) + 1, std::uint32_t(bytes.u16(at + 4)) + 1,
                     std::uint32_t(bytes.u16(at + 2)) + 1, std::uint32_t(bytes.u16(at + 6)) + 1});
            }
            break;
        default:
            break;
        }
        return false;
    }

    // The error code is cast as it stands, so a code that no CellError enumerator lists keeps its
    // raw value. A Boolean stores 0 or 1 in number.
    static void setBoolOrError(Cell& cell, std::uint8_t value, bool isError) {
        if (isError) {
            cell.type = CellType::Error;
            cell.error = static_cast<CellError>(value);
        } else {
            cell.type = CellType::Boolean;
            cell.number = value != 0;
        }
    }

    // A formula's last result: a number, or a marker in the number's place for text (which the
    // next STRING record holds), a boolean, an error or empty text.
    bool readFormula(Sheet& sheet, const Bytes& bytes) {
        Cell& cell = addCell(sheet, bytes, 4, bytes.u16(2));
        cell.formula = true;
        // The 8-byte result at 6 is a double unless its last two bytes, at offset 12, are 0xFFFF.
        // In that case byte 6 gives the result type: 0 is text in the next STRING record, 1 a
        // boolean, 2 an error (value at byte 8 for both), and any other, such as 3, empty text.
        // Only type 0 returns true.
        if (bytes.u16(12) != 0xFFFF) {
            cell.type = CellType::Number;
            cell.number = bytes.f64(6);
            return false;
        }
        switch (bytes.u8(6)) {
        case 1:
        case 2:
            setBoolOrError(cell, bytes.u8(8), bytes.u8(6) == 2);
            return false;
        default:
            cell.type = CellType::Text;
            return bytes.u8(6) == 0;
        }
    }

    std::filesystem::path file_;
    WorkbookLimits limits_;
    std::string stream_;
    // biff8_ starts true, but readGlobals sets it from the first BOF before any text is read.
    bool biff8_ = true;
    std::unique_ptr<Workbook> book_ = std::make_unique<Workbook>();
    std::vector<std::uint32_t> sheetOffsets_;
    std::vector<std::string> sharedStrings_;
    // The lambda captures this, so the reader must stay where it was built while any Bytes or
    // SharedStringReader holds failer_. failer_ turns their faults into fail's WorkbookError,
    // which names the file.
    std::function<void(const std::string&)> failer_ = [this](const std::string& fault) {
        fail(fault);
    };
};

} // namespace

std::unique_ptr<Workbook> readXls(const cfb::CompoundFile& compoundFile,
                                  const std::filesystem::path& file, const WorkbookLimits& limits) {
    // Each call builds and uses a fresh reader. The constructor already throws for a file with no
    // workbook stream.
    return XlsReader(compoundFile, file, limits).read();
}

} // namespace office::workbook
