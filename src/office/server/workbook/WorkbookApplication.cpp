/*
 * Serves the "Excel.Application" automation class. Each created application keeps its own list of
 * open workbooks and a quit flag that its members check first. Workbooks hands out a new
 * collection object that shares the application; through it, Open adds a workbook read from a
 * file, and Count and Item read the list. Quit marks every workbook closed, empties the list, and
 * makes any later call on the application raise.
 */
#include "office/server/workbook/WorkbookApplication.h"

#include "automation/ComObj.h"
#include "automation/WideStrings.h"
#include "office/server/ItemLookup.h"
#include "office/server/ServerErrors.h"
#include "office/server/workbook/WorkbookObjects.h"

namespace office::server {

namespace {

constexpr const char* kProgId = "Excel.Application";

// Holds a shared owner of the application, so the application lives as long as any collection
// handed out. The list it reads and changes is the application's own.
class WorkbooksObject final : public Excel::Workbooks {
public:
    explicit WorkbooksObject(std::shared_ptr<WorkbookApplication> application)
        : application_(std::move(application)) {}

    Excel::_WorkbookRef Open(const std::u16string& Filename, const Excel::OleVariant&,
                             const Excel::OleVariant&, const Excel::OleVariant&,
                             const Excel::OleVariant&, const Excel::OleVariant&,
                             const Excel::OleVariant&, const Excel::OleVariant&,
                             const Excel::OleVariant&, const Excel::OleVariant&,
                             const Excel::OleVariant&, const Excel::OleVariant&,
                             const Excel::OleVariant&, const Excel::OleVariant&,
                             const Excel::OleVariant&, int32_t) override {
        application_->checkRunning("Workbooks.Open");
        // The file is read before the name check. When the name clashes, the new object is dropped
        // and the workbook opened first stays in the list. The comparison ignores case, so
        // "Book.xlsx" and "BOOK.XLSX" clash.
        auto workbook = openWorkbookObject(application_, Filename);
        for (const auto& open : application_->openWorkbooks())
            if (equalIgnoringCase(open->Name(), workbook->Name()))
                raiseIn("Workbooks.Open", "a workbook named \"" + automation::toAnsi(open->Name()) +
                                              "\" is already open");
        application_->openWorkbooks().push_back(workbook);
        return workbook;
    }

    int32_t Count() override {
        application_->checkRunning("Workbooks.Count");
        return static_cast<int32_t>(application_->openWorkbooks().size());
    }

    Excel::_WorkbookRef Item(const Excel::OleVariant& index) override {
        application_->checkRunning("Workbooks.Item");
        auto& workbooks = application_->openWorkbooks();
        // A name is looked up without regard to case, and the first workbook in opening order that
        // matches wins.
        const std::size_t position =
            pickItem(index, workbooks.size(), {"Workbooks.Item", "workbook", "workbooks", ""},
                     [&](std::u16string_view name) -> std::optional<std::size_t> {
                         for (std::size_t i = 0; i < workbooks.size(); ++i)
                             if (equalIgnoringCase(workbooks[i]->Name(), name))
                                 return i;
                         return std::nullopt;
                     });
        return workbooks[position];
    }

private:
    std::shared_ptr<WorkbookApplication> application_;
};

} // namespace

std::shared_ptr<WorkbookApplication> WorkbookApplication::create() {
    // The object is made with new rather than make_shared because the constructor is private. It
    // must still be owned by a shared_ptr, or shared_from_this in Workbooks would fail.
    return std::shared_ptr<WorkbookApplication>(new WorkbookApplication());
}

void WorkbookApplication::registerClass(CopyPublisher publisher) {
    setCopyPublisher(std::move(publisher));
    // Every creation through the factory gives a new application with an empty workbook list and
    // alerts on.
    automation::RegisterClassFactory(kProgId, [] { return create(); });
}

void WorkbookApplication::checkRunning(std::string_view member) const {
    if (quit_)
        raiseIn(member, "the application has quit");
}

Excel::WorkbooksRef WorkbookApplication::Workbooks() {
    checkRunning("Application.Workbooks");
    return std::make_shared<WorkbooksObject>(shared_from_this());
}

bool WorkbookApplication::Get_DisplayAlerts(int32_t) {
    checkRunning("Application.DisplayAlerts");
    return displayAlerts_;
}

void WorkbookApplication::Set_DisplayAlerts(int32_t, bool value) {
    checkRunning("Application.DisplayAlerts");
    displayAlerts_ = value;
}

void WorkbookApplication::Quit() {
    checkRunning("Application.Quit");
    // markClosed is used instead of Close because Close erases from workbooks_, the very vector
    // this loop walks.
    for (const auto& workbook : workbooks_)
        workbook->markClosed();
    workbooks_.clear();
    // Set last, so this call passes its own checkRunning. A second Quit raises.
    quit_ = true;
}

} // namespace office::server
