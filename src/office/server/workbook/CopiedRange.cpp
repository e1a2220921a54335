/*
 * Keeps a process-wide record of the most recent range copy, passes it to an optional publisher,
 * and renders a copy as tab-separated text or as an HTML table. publishCopy replaces the stored
 * copy before it calls the publisher, so lastCopiedRange already returns the new copy while the
 * publisher runs. A pointer returned earlier no longer points at a live object once a later copy
 * is published.
 */
#include "office/server/workbook/CopiedRange.h"

#include <memory>

namespace office::server {

namespace {

// A function-local static, so the record exists on first use. Ownership stays here, and callers
// only borrow the raw pointer.
std::unique_ptr<CopiedRange>& lastCopy() {
    static std::unique_ptr<CopiedRange> copy;
    return copy;
}

CopyPublisher& publisher() {
    static CopyPublisher instance;
    return instance;
}

std::string escapeHtml(const std::string& text) {
    std::string escaped;
    for (const char c : text) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

// A text with tabs, line breaks or quotes is quoted, its quotes doubled, so that pasting it
// keeps it in one cell.
std::string textCell(const std::string& text) {
    // For example, a cell shown as 5" x 3 is written as "5"" x 3", so its quote does not end the
    // cell.
    if (text.find_first_of("\t\r\n\"") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (const char c : text)
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

} // namespace

std::string CopiedRange::text() const {
    std::string text;
    for (const auto& row : rows) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (i > 0)
                text += '\t';
            text += textCell(row[i].displayed);
        }
        // Every row ends with CRLF, the last one included, and a row with no cells gives just
        // CRLF.
        text += "\r\n";
    }
    return text;
}

std::string CopiedRange::html() const {
    std::string html = "<html><body><table>";
    for (const auto& row : rows) {
        html += "<tr>";
        for (const auto& cell : row) {
            // Numbers go right as the sheet aligns them.
            html += cell.value.isNumeric() ? "<td align=\"right\">" : "<td>";
            html += escapeHtml(cell.displayed);
            html += "</td>";
        }
        html += "</tr>";
    }
    return html + "</table></body></html>";
}

const CopiedRange* lastCopiedRange() {
    return lastCopy().get();
}

void setCopyPublisher(CopyPublisher replacement) {
    publisher() = std::move(replacement);
}

void publishCopy(CopiedRange copy) {
    lastCopy() = std::make_unique<CopiedRange>(std::move(copy));
    // An empty publisher, which is registerClass's default, is skipped, so the copy is only
    // recorded.
    if (publisher())
        publisher()(*lastCopy());
}

} // namespace office::server
