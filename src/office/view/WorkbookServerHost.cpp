/*
 * Connects the workbook server's copied ranges and the chart server's paste source to the platform
 * clipboard.
 */
#include "office/view/WorkbookServerHost.h"

#include "office/server/chart/ChartServer.h"
#include "office/server/workbook/WorkbookApplication.h"
#include "platform/Clipboard.h"

namespace office::view {

void registerWorkbookServer() {
    server::WorkbookApplication::registerClass([](const server::CopiedRange& copy) {
        platform::clipboard().SetTextAndHtml(copy.text(), copy.html());
    });
    server::setChartClipboardSource([]() -> std::optional<std::string> {
        std::string text = platform::clipboard().Text();
        // An empty clipboard text counts as nothing to paste, so the chart server gets no value.
        if (text.empty())
            return std::nullopt;
        return text;
    });
}

} // namespace office::view
