#pragma once

// An in-memory workbook application that implements the Excel interfaces the tool calls and
// records each call in a CallLog, with ranges written as R1C1 corners ("Range[R1C1:R3C6].Row"):
//
//     fakes::FakeExcel excel;
//     auto& sheet = excel.addSheet(u"Sales", {.row = 3, .column = 3, .rows = 8, .columns = 4});
//     sheet.values[{3, 3}] = OleVariant(u"Title");
//     automation::RegisterClassFactory("Excel.Application", excel.factory());
//
// Workbooks.Open opens a workbook named after the file's last path element, holding the sheets
// added; Close and Quit are recorded and change the open list.

#include "CallLog.h"

#include "import/Excel2003.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace fakes {

struct FakeUsedRange {
    int32_t row = 1;
    int32_t column = 1;
    int32_t rows = 1;
    int32_t columns = 1;
};

struct FakeSheet {
    std::u16string name;
    FakeUsedRange used;
    std::map<std::pair<int32_t, int32_t>, automation::OleVariant> values;
};

class FakeExcel {
public:
    FakeExcel();

    CallLog& log() { return log_; }
    void failOn(std::string member, std::string message, int occurrence = 0) {
        log_.failOn(std::move(member), std::move(message), occurrence);
    }

    FakeSheet& addSheet(std::u16string name, FakeUsedRange used = {});
    // The worksheet object of a sheet added before.
    Excel::_WorksheetRef worksheet(const std::u16string& name);

    // What CreateOleObject hands out: this application.
    std::function<automation::DispatchRef()> factory();
    std::shared_ptr<Excel::_Application> application();

    bool displayAlerts = true;
    bool quit = false;
    // The names of the open workbooks, in the order opened.
    std::vector<std::u16string> openWorkbooks;

private:
    CallLog log_;
    std::vector<std::unique_ptr<FakeSheet>> sheets_;
    std::shared_ptr<Excel::_Application> application_;
};

} // namespace fakes
