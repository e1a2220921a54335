#pragma once

// The workbook server: "Excel.Application" of the engine, serving the workbooks our readers open
// through the Excel object model. Each CreateOleObject makes a new application, as the office
// suite starts a new process for each; workbooks are opened read-only and closed unsaved.
//
//     office::server::WorkbookApplication::registerClass();
//     auto excel = automation::QueryInterface<Excel::_Application>(
//         automation::CreateOleObject("Excel.Application"));

#include "import/Excel2003.h"
#include "office/server/workbook/CopiedRange.h"

#include <memory>
#include <vector>

namespace office::workbook {
struct Workbook;
}

namespace office::server {

class WorkbookObject;

class WorkbookApplication final : public Excel::_Application,
                                  public std::enable_shared_from_this<WorkbookApplication> {
public:
    static std::shared_ptr<WorkbookApplication> create();
    // Registers "Excel.Application" with the automation runtime; what Range.Copy copies goes to
    // `publisher` (the program's system clipboard) as well as to lastCopiedRange().
    static void registerClass(CopyPublisher publisher = {});

    // --- Automation -----------------------------------------------------------------------

    Excel::WorkbooksRef Workbooks() override;
    bool Get_DisplayAlerts(int32_t lcid) override;
    void Set_DisplayAlerts(int32_t lcid, bool value) override;
    // Closes every workbook; the application answers nothing from then on.
    void Quit() override;

    // --- For the server's objects -----------------------------------------------------------

    std::vector<std::shared_ptr<WorkbookObject>>& openWorkbooks() { return workbooks_; }
    // Raises when the application has quit.
    void checkRunning(std::string_view member) const;

private:
    WorkbookApplication() = default;

    std::vector<std::shared_ptr<WorkbookObject>> workbooks_;
    bool displayAlerts_ = true;
    bool quit_ = false;
};

} // namespace office::server
