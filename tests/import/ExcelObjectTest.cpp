// TExcel against the recording fake of the workbook application: what it passes and in which
// order, and the rectangles it works out.

#include "fakes/FakeExcel.h"

#include "automation/ComObj.h"
#include "automation/WideStrings.h"
#include "import/w_ExcelObject.h"
#include "platform/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using automation::OleVariant;
namespace DispId = Excel::RangeDispId;

// The locale the reader asks for, fixed for the test and put back after it.
class FixedLocale {
public:
    // Drives TExcel against the fake workbook application registered under "Excel.Application".
    // The tests check the message shown when that application is absent and the locale id passed
    // to it. They also check the exact calls the fake records, and their order, for opening, data
    // ranges, cell reads and shutdown, and the R1C1 rectangles the reader computes. FixedLocale
    // pins LC_ALL for a fixture's lifetime and then restores or unsets it. The fixture builds the
    // locale, dialogs and fake before its constructor registers the fake, so every TExcel made in
    // a test talks to that fake.
    explicit FixedLocale(const char* name) {
        if (const char* old = std::getenv("LC_ALL"))
            old_ = old;
        setenv("LC_ALL", name, 1);
    }
    // Restoring on destruction keeps later tests from seeing the pinned locale; when no old value
    // was saved, the variable is unset rather than set.
    ~FixedLocale() { old_.empty() ? unsetenv("LC_ALL") : setenv("LC_ALL", old_.c_str(), 1); }

private:
    std::string old_;
};

class ExcelObject : public ::testing::Test {
protected:
    ExcelObject() { automation::RegisterClassFactory("Excel.Application", excel.factory()); }
    // Unregistering here leaves no factory behind that would hand out the fake destroyed with this
    // fixture.
    ~ExcelObject() override { automation::UnregisterClassFactory("Excel.Application"); }

    // The corners of a range the reader returned, read back through the fake.
    std::string corners(const Excel::RangeRef& range) {
        auto get = [&](automation::DispId member) {
            return range->Invoke(member, automation::DISPATCH_PROPERTYGET, {});
        };
        auto count = [&](automation::DispId member) {
            return automation::QueryInterface<Excel::Range>(get(member).toDispatch())
                ->Invoke(DispId::Count, automation::DISPATCH_PROPERTYGET, {})
                .toInt();
        };
        const int32_t row = get(DispId::Row).toInt();
        const int32_t column = get(DispId::Column).toInt();
        // The last corner is the start plus the count minus one: row 4 and column 4 with 7 rows
        // and 3 columns gives R4C4:R10C6.
        return "R" + std::to_string(row) + "C" + std::to_string(column) + ":R" +
               std::to_string(row + count(DispId::Rows) - 1) + "C" +
               std::to_string(column + count(DispId::Columns) - 1);
    }

    // Members are built in this order and torn down in reverse, so the locale is pinned before the
    // fake exists and restored only after it is gone.
    FixedLocale locale{"de_DE.UTF-8"};
    platform::ScriptedDialogs dialogs;
    platform::ScopedDialogs installed{dialogs};
    fakes::FakeExcel excel;
};

TEST_F(ExcelObject, WithoutTheApplicationSaysSoOnceAndRefusesEveryRead) {
    // With the factory removed before TExcel is built, the reader finds no application and shows
    // its single OK dialog at construction.
    automation::UnregisterClassFactory("Excel.Application");
    TExcel reader;
    ASSERT_EQ(dialogs.questions().size(), 1u);
    EXPECT_EQ(dialogs.questions()[0].text, "You Not Install Microsoft Excel !");
    EXPECT_EQ(dialogs.questions()[0].caption, "Error");
    EXPECT_EQ(dialogs.questions()[0].flags, platform::MB_OK | platform::MB_ICONINFORMATION);
    EXPECT_FALSE(reader.HasApplication());
    EXPECT_THROW(reader.OpenWorkbook(u"/data/Book.xls"), std::runtime_error);
    const auto sheet = excel.worksheet(excel.addSheet(u"Sheet1").name);
    // Clearing after the sheet setup leaves in the log only the reader's own calls, and there must
    // be none.
    excel.log().clear();
    EXPECT_THROW(reader.GetDataRange(1, 1, sheet), std::runtime_error);
    EXPECT_THROW(reader.GetCellValue(1, 1, sheet), std::runtime_error);
    reader.CloseAll();
    EXPECT_TRUE(excel.log().calls().empty());
}

TEST_F(ExcelObject, AnApplicationWithoutItsInterfaceCountsAsMissing) {
    // A bare Dispatch lacks the workbook application's interface, and the reader treats that like
    // having no application, with the same single dialog.
    automation::RegisterClassFactory("Excel.Application",
                                     [] { return std::make_shared<automation::Dispatch>(); });
    TExcel reader;
    EXPECT_FALSE(reader.HasApplication());
    EXPECT_EQ(dialogs.questions().size(), 1u);
}

TEST_F(ExcelObject, AsksForTheLocaleOnce) {
    TExcel reader;
    EXPECT_EQ(reader.GetLcid(), 1031);
    // Changing LC_ALL after the first call leaves the id at 1031, so the reader works it out once
    // and keeps it.
    FixedLocale french("fr_FR.UTF-8");
    EXPECT_EQ(reader.GetLcid(), 1031);
    EXPECT_TRUE(dialogs.questions().empty());
}

TEST_F(ExcelObject, OpensWithEveryOptionalArgumentMissing) {
    TExcel reader;
    reader.OpenWorkbook(u"/data/Book.xls");
    // Open gets the path, then 14 missing optional arguments, then the locale id, in that order.
    std::string missing;
    for (int i = 0; i < 14; ++i)
        missing += ", missing";
    EXPECT_EQ(excel.log().callsTo("Workbooks.Open"),
              std::vector<std::string>{"Workbooks.Open(\"/data/Book.xls\"" + missing + ", 1031)"});
    ASSERT_NE(reader.Workbook(), nullptr);
    EXPECT_EQ(reader.Workbook()->Name(), u"Book.xls");
}

TEST_F(ExcelObject, DataRangeRunsFromTheStartCellToTheLastUsedCell) {
    struct Case {
        const char* name;
        fakes::FakeUsedRange used;
        int32_t startRow, startColumn;
        const char* expected;
    };
    // FakeUsedRange holds first row, first column, row count and column count, so {3, 3, 8, 4}
    // covers R3C3:R10C6. The result spans from the start cell to the used range's last cell. A
    // start beyond that cell, such as 5,5 against R3C3, still gives the rectangle between the two:
    // R3C3:R5C5.
    const Case cases[] = {
        {"an empty sheet", {1, 1, 1, 1}, 1, 1, "R1C1:R1C1"},
        {"data not at A1, from A1", {3, 3, 8, 4}, 1, 1, "R1C1:R10C6"},
        {"data not at A1, from inside", {3, 3, 8, 4}, 4, 4, "R4C4:R10C6"},
        {"a start beyond the used range", {1, 1, 3, 3}, 5, 5, "R3C3:R5C5"},
    };
    TExcel reader;
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        const auto& sheet = excel.addSheet(automation::toWide(test.name), test.used);
        const auto range =
            reader.GetDataRange(test.startRow, test.startColumn, excel.worksheet(sheet.name));
        EXPECT_EQ(corners(range), test.expected);
    }
}

TEST_F(ExcelObject, DataRangeGoesThroughUsedRangeAndTheCellsOfTheSheet) {
    excel.addSheet(u"Sales", {3, 3, 8, 4});
    TExcel reader;
    excel.log().clear();
    reader.GetDataRange(2, 1, excel.worksheet(u"Sales"));
    // The reader reads the used range's row, column and counts, and computes the last cell as 3 +
    // 8 - 1 = 10 and 3 + 4 - 1 = 6. It fetches that cell and the start cell 2,1 from the sheet's
    // Cells, then joins the two in one more call.
    const std::vector<std::string> expected{
        "Worksheet[Sales].UsedRange(1031)",
        "Range[R3C3:R10C6].Invoke(257, 2)",
        "Range[R3C3:R10C6].Invoke(258, 2)",
        "Range[R3C3:R10C6.Rows].Invoke(118, 2)",
        "Range[R3C3:R10C6].Invoke(240, 2)",
        "Range[R3C3:R10C6].Invoke(241, 2)",
        "Range[R3C3:R10C6.Columns].Invoke(118, 2)",
        "Worksheet[Sales].Cells",
        "Range[R1C1:R1048576C16384].Invoke(170, 2, 10, 6)",
        "Range[R1C1:R1048576C16384].Invoke(170, 2, 2, 1)",
        "Range[R1C1:R1048576C16384].Invoke(197, 2, (Dispatch), (Dispatch))",
    };
    EXPECT_EQ(excel.log().calls(), expected);
}

TEST_F(ExcelObject, CellValueIsLookedUpByName) {
    auto& sheet = excel.addSheet(u"Sales", {1, 1, 2, 2});
    sheet.values[{1, 2}] = OleVariant(u"Revenue");
    sheet.values[{2, 2}] = OleVariant(12.5);
    TExcel reader;
    const auto worksheet = excel.worksheet(u"Sales");
    EXPECT_EQ(reader.GetCellValue(1, 2, worksheet), OleVariant(u"Revenue"));
    EXPECT_EQ(reader.GetCellValue(2, 2, worksheet), OleVariant(12.5));
    EXPECT_TRUE(reader.GetCellValue(1, 1, worksheet).isEmpty());
    // Each value read goes through the name "value" on the cell's own range; A1 is asked for the
    // id once and then read once.
    EXPECT_EQ(excel.log().callsTo("Range[R1C1].GetIDOfName"),
              std::vector<std::string>{"Range[R1C1].GetIDOfName(\"value\")"});
    EXPECT_EQ(excel.log().callsTo("Range[R1C1].Invoke"),
              std::vector<std::string>{"Range[R1C1].Invoke(6, 3)"});
}

TEST_F(ExcelObject, CloseAllClosesTheLastWorkbookFirstWithAlertsOffThenQuits) {
    {
        // CloseAll runs from the destructor when this block ends, and clearing the log first
        // leaves only the shutdown calls.
        TExcel reader;
        reader.OpenWorkbook(u"/data/One.xls");
        reader.OpenWorkbook(u"/data/Two.xlsx");
        excel.log().clear();
    }
    // Alerts are read and turned off so closing asks nothing. The workbooks close from the highest
    // index down to 1 without saving, then alerts return and the application quits.
    const std::vector<std::string> expected{
        "Application.DisplayAlerts(1031)",
        "Application.DisplayAlerts(1031) = false",
        "Application.Workbooks",
        "Workbooks.Count",
        "Workbooks.Item(2)",
        "Workbook[Two.xlsx].Close(false, missing, missing, 1031)",
        "Workbooks.Item(1)",
        "Workbook[One.xls].Close(false, missing, missing, 1031)",
        "Application.DisplayAlerts(1031) = true",
        "Application.Quit",
    };
    EXPECT_EQ(excel.log().calls(), expected);
    EXPECT_TRUE(excel.openWorkbooks.empty());
}

TEST_F(ExcelObject, CloseAllLeavesAlertsOffWhenTheyWereOff) {
    // Alerts are switched back on only if they were on when CloseAll began.
    excel.displayAlerts = false;
    TExcel reader;
    reader.CloseAll();
    EXPECT_FALSE(excel.displayAlerts);
    EXPECT_EQ(excel.log().count("Application.DisplayAlerts(1031) = true"), 0);
}

TEST_F(ExcelObject, ErrorsOfTheApplicationReachTheCallerWithTheirText) {
    // The fake fails Open with this text, and the reader passes it on as an EOleException carrying
    // the same message.
    excel.failOn("Workbooks.Open", "The file is not a workbook");
    TExcel reader;
    try {
        reader.OpenWorkbook(u"/data/Bad.xls");
        ADD_FAILURE() << "no error";
    } catch (const automation::EOleException& error) {
        EXPECT_STREQ(error.what(), "The file is not a workbook");
    }
}

} // namespace
