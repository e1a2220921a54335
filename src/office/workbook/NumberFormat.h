#pragma once

// Number format codes ("0.00", "#,##0", "m/d/yyyy h:mm", "General"): whether a code shows a date,
// and a number as a cell with that code displays it, as the office suite does in the English
// (United States) locale.

#include <cstdint>
#include <string>
#include <string_view>

namespace office::workbook {

// The code of a built-in format by its number (both file formats store only the number for
// these); "General" for numbers without a built-in code.
std::string_view builtinNumberFormat(std::uint32_t id);

// True when the code shows a date or a time: it has day, month, year, hour or second parts
// outside quoted text, escapes and colour or condition brackets.
bool isDateFormat(std::string_view code);

// The 1900-system serial of a date and time of day (days since 30 December 1899, the time as
// the fraction), for dates from 1 March 1900 on.
double dateSerial(int year, int month, int day, double secondsOfDay = 0);

// The text a cell of this value and code shows; `date1904` tells how date serials count.
std::string displayNumber(double value, std::string_view code, bool date1904 = false);

} // namespace office::workbook
