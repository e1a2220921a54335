#pragma once

// The chart server: "MSGraph.Chart" of the engine. Shapes.AddOLEObject("MSGraph.Chart") makes a
// chart shape holding the default data, saved as a native chart part that every reader draws;
// its OLEFormat.Object is the chart with its application and datasheet (import/Graph2003.h).
// DataSheet.Cells.Paste replaces the whole datasheet with the table on the clipboard: the typed
// copy of our workbook server when that is what the clipboard holds, else the clipboard's text.

#include <functional>
#include <optional>
#include <string>

namespace office::server {

class Application;

// Makes AddOLEObject and OLEFormat.Object of the application answer "MSGraph.Chart".
void registerChartServer(Application& application);

// Where Paste reads the system clipboard's text (UTF-8); nullopt when it holds none. Without a
// source only the typed copy of our workbook server can be pasted.
using ClipboardTextSource = std::function<std::optional<std::string>()>;
void setChartClipboardSource(ClipboardTextSource source);

} // namespace office::server
