#pragma once

// Numbers as a chart shows them by the spreadsheet number format of its data or axis: the
// common forms ("0", "0.00", "#,##0", "0%", "General"), not the whole format language.

#include <QString>

#include <string_view>

namespace office::render {

QString formatNumber(double value, std::string_view formatCode);

} // namespace office::render
