#pragma once

// The workbook server in the program: registered as "Excel.Application" with what Range.Copy
// copies going to the system clipboard (text and HTML), as the office suite's does; the chart
// server pastes from the system clipboard's text when another program's copy is on it.

namespace office::view {

void registerWorkbookServer();

} // namespace office::view
