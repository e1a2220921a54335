#pragma once

#include <string>
#include <string_view>

namespace automation {

// Automation servers speak UTF-16 ("wide strings"); the tool's 8-bit strings use the system
// code page, which on Linux is UTF-8, so both conversions keep every character.
std::string toAnsi(std::u16string_view wide);
std::u16string toWide(std::string_view ansi);

} // namespace automation
