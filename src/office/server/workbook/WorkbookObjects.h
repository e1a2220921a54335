#pragma once

// The objects of the workbook server below the application: the open workbooks, their sheet
// collections, worksheets and ranges.

#include "import/Excel2003.h"
#include "office/workbook/Workbook.h"

#include <memory>
#include <string>

namespace office::server {

class WorkbookApplication;

class WorkbookObject final : public Excel::_Workbook,
                             public std::enable_shared_from_this<WorkbookObject> {
public:
    WorkbookObject(std::weak_ptr<WorkbookApplication> application,
                   std::shared_ptr<const workbook::Workbook> book, std::u16string name)
        : application_(std::move(application)), book_(std::move(book)), name_(std::move(name)) {}

    std::u16string Name() override { return name_; }
    Excel::SheetsRef Worksheets() override;
    Excel::SheetsRef Sheets() override;
    void Close(const Excel::OleVariant& SaveChanges, const Excel::OleVariant& Filename,
               const Excel::OleVariant& RouteWorkbook, int32_t lcid) override;

    // Marks the workbook closed without leaving the application's list (Quit clears that).
    void markClosed() { closed_ = true; }

private:
    void checkOpen(std::string_view member) const;

    std::weak_ptr<WorkbookApplication> application_;
    std::shared_ptr<const workbook::Workbook> book_;
    std::u16string name_;
    bool closed_ = false;
};

// Opens a workbook file as Workbooks.Open does; the readers' errors become automation errors.
std::shared_ptr<WorkbookObject> openWorkbookObject(std::weak_ptr<WorkbookApplication> application,
                                                   const std::u16string& filename);

} // namespace office::server
