#include "office/view/WorkbookServerHost.h"

#include "office/server/workbook/WorkbookApplication.h"
#include "platform/Clipboard.h"

namespace office::view {

void registerWorkbookServer() {
    server::WorkbookApplication::registerClass([](const server::CopiedRange& copy) {
        platform::clipboard().SetTextAndHtml(copy.text(), copy.html());
    });
}

} // namespace office::view
