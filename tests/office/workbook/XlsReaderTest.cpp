// The binary workbook reader on small workbooks made record by record: the cell records and the
// shared strings across CONTINUE records, and damaged streams refused with their fault.

#include "support/CompoundFileBuilder.h"
#include "support/ScratchFolder.h"

#include "office/workbook/Workbook.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

namespace {

using namespace office::workbook;

std::string u16(std::uint16_t value) {
    return {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
}

std::string u32(std::uint32_t value) {
    return u16(value & 0xFFFF) + u16(value >> 16);
}

std::string f64(double value) {
    std::string bytes(8, '\0');
    std::memcpy(bytes.data(), &value, 8);
    return bytes;
}

// A string of raw bytes, zeros included.
std::string raw(std::initializer_list<unsigned char> bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// A text as the format stores it with 8-bit characters: its flags byte, then the characters.
std::string narrow(const std::string& text) {
    return raw({0}) + text;
}

std::string record(std::uint16_t type, const std::string& data) {
    return u16(type) + u16(static_cast<std::uint16_t>(data.size())) + data;
}

std::string cell(std::uint16_t row, std::uint16_t column, std::uint16_t xf = 0) {
    return u16(row) + u16(column) + u16(xf);
}

std::string bof(std::uint16_t substream) {
    return record(0x0809, u16(0x0600) + u16(substream) + std::string(12, '\0'));
}

const std::string eof = record(0x000A, "");

// A workbook stream of globals (given records, then one sheet's BOUNDSHEET) and that sheet.
std::string workbookStream(const std::string& globals, const std::string& sheetRecords) {
    // Visible worksheet, name of 4 characters in 8 bits.
    const std::string boundSheetData = raw({0, 0, 4}) + narrow("Data");
    std::string head = bof(0x0005) + globals;
    const std::size_t sheetOffset = head.size() + 4 + 4 + boundSheetData.size() + eof.size();
    head += record(0x0085, u32(static_cast<std::uint32_t>(sheetOffset)) + boundSheetData);
    return head + eof + bof(0x0010) + sheetRecords + eof;
}

class XlsReader : public ::testing::Test {
protected:
    std::unique_ptr<Workbook> read(const std::string& stream) {
        testsupport::CompoundFileBuilder builder;
        builder.addStream(u"Workbook", stream);
        std::ofstream(scratch / "Book.xls", std::ios::binary) << builder.build();
        return openWorkbook(scratch / "Book.xls");
    }

    std::string failure(const std::string& stream) {
        try {
            read(stream);
        } catch (const WorkbookError& error) {
            return error.what();
        }
        return "no error";
    }

    testsupport::ScratchFolder scratch;
};

TEST_F(XlsReader, ReadsEveryKindOfCellRecord) {
    // "Bücher" starts in 8-bit characters and goes on in 16-bit ones in the CONTINUE record.
    const std::string sst =
        record(0x00FC, u32(2) + u32(2) + u16(2) + narrow("ab") + u16(6) + narrow("B")) +
        record(0x003C, raw({1}) + u16(u'ü') + u16('c') + u16('h') + u16('e') + u16('r'));
    const std::string sheet =
        record(0x0203, cell(0, 0) + f64(1.5)) +                           // NUMBER A1
        record(0x027E, cell(0, 1) + u32((123u << 2) | 0x02)) +            // RK B1 = 123
        record(0x00BD, u16(1) + u16(0) + u16(0) + u32((5u << 2) | 0x03) + // MULRK A2, B2
                           u16(0) + u32((7u << 2) | 0x02) + u16(1)) +
        record(0x00FD, cell(2, 0) + u32(1)) +      // LABELSST A3
        record(0x0205, cell(2, 1) + raw({1, 0})) + // BOOLERR B3 true
        record(0x0205, cell(2, 2) + raw({7, 1})) + // BOOLERR C3 #DIV/0!
        record(0x0006, cell(3, 0) + raw({0, 0, 0, 0, 0, 0, 0xFF, 0xFF}) + u16(0) + u32(0)) +
        record(0x04BC, std::string(8, '\0')) +  // a shared formula between FORMULA and STRING
        record(0x0207, u16(2) + narrow("ok")) + // A4 = "ok"
        record(0x00BE,
               u16(5) + u16(1) + u16(0) + u16(0) + u16(0) + u16(0) + u16(4)); // MULBLANK B6:E6
    const auto book = read(workbookStream(sst, sheet));
    ASSERT_EQ(book->sheets.size(), 1u);
    const Sheet& data = book->sheets[0];
    EXPECT_EQ(data.name(), "Data");
    EXPECT_EQ(data.cell(1, 1)->number, 1.5);
    EXPECT_EQ(data.cell(1, 2)->number, 123);
    EXPECT_EQ(data.cell(2, 1)->number, 0.05);
    EXPECT_EQ(data.cell(2, 2)->number, 7);
    EXPECT_EQ(data.cell(3, 1)->text, "Bücher");
    EXPECT_EQ(data.cell(3, 2)->type, CellType::Boolean);
    EXPECT_EQ(data.cell(3, 3)->error, CellError::Div0);
    EXPECT_EQ(data.cell(4, 1)->text, "ok");
    EXPECT_TRUE(data.cell(4, 1)->formula);
    EXPECT_EQ(data.cell(6, 5)->type, CellType::Blank);
    EXPECT_EQ(a1(data.usedRange()), "A1:E6");
}

TEST_F(XlsReader, RefusesDamagedStreamsWithTheirFault) {
    struct Case {
        const char* name;
        std::string stream;
        const char* fault;
    };
    const std::string oneString = u32(5) + u32(5) + u16(2) + narrow("ab");
    // A NUMBER record that claims 200 bytes where the stream has 18 left.
    const std::string cut = workbookStream("", u16(0x0203) + u16(200) + cell(0, 0));
    const Case cases[] = {
        {"a record longer than its stream", cut, "longer than what is left of its stream"},
        {"a shared-string table that claims more strings than it holds",
         workbookStream(record(0x00FC, oneString), ""), "claims 5 strings but holds 1"},
        {"a cell naming a shared string that is not there",
         workbookStream(record(0x00FC, u32(1) + u32(1) + u16(1) + narrow("a")),
                        record(0x00FD, cell(0, 0) + u32(9))),
         "refers to shared string 9 of 1"},
        {"a record too short for its cell", workbookStream("", record(0x0203, cell(0, 0))),
         "shorter than its content"},
        {"an encrypted workbook", workbookStream(record(0x002F, std::string(6, '\0')), ""),
         "is protected with a password"},
        {"a stream that is no workbook", record(0x0203, ""), "does not begin with a BOF record"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        const std::string message = failure(test.stream);
        EXPECT_NE(message.find(test.fault), std::string::npos) << message;
        EXPECT_NE(message.find("Book.xls"), std::string::npos) << message;
    }
}

} // namespace
