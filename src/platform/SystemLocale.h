#pragma once

// The system's locale as the numeric locale identifier that office automation expects.

#include <cstdint>
#include <string>

namespace platform {

// The identifier of the locale named by LC_ALL, else LC_NUMERIC, else LANG; 1033 (English,
// United States) when none is set or the locale is not known.
int32_t GetSystemDefaultLCID();

// The identifier of a POSIX locale name such as "de_DE.UTF-8" or "ca_ES@valencia": by language and
// territory, else by language alone (its main country); 1033 for names not known, "C" and
// "POSIX".
int32_t lcidOfLocaleName(const std::string& name);

} // namespace platform
