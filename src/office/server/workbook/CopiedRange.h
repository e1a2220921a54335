#pragma once

// What Range.Copy puts on the clipboard: the cells' values as the sheet shows them, in the two
// forms other programs paste (tab-separated text with rows ended by CRLF, and an HTML table),
// and typed, so that a server of ours that takes the copy (the chart's data sheet) reads numbers
// as numbers rather than parsing them back from text.

#include "automation/OleVariant.h"

#include <functional>
#include <string>
#include <vector>

namespace office::server {

struct CopiedCell {
    automation::OleVariant value; // as Range.Value reports it
    std::string displayed;        // as the sheet shows it (UTF-8)
};

struct CopiedRange {
    std::vector<std::vector<CopiedCell>> rows;

    std::string text() const;
    std::string html() const;
};

// Where a copy goes besides the engine's own record of it: the program hands the text and HTML
// to the system clipboard.
using CopyPublisher = std::function<void(const CopiedRange&)>;

// The last range copied in this process, for the engine's own servers; null before any copy.
const CopiedRange* lastCopiedRange();
void setCopyPublisher(CopyPublisher publisher);
// Records the copy and hands it to the publisher.
void publishCopy(CopiedRange copy);

} // namespace office::server
