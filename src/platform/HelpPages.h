#pragma once

// Where the program's help pages are: english/help/<page> beside the executable (the build tree,
// which copies them there, and a portable installation) or in share/dovudor beside its bin folder
// (an installation under a prefix).

#include <filesystem>
#include <string>

namespace platform {

inline constexpr char MainHelpPage[] = "Dovudor.html";
inline constexpr char TroubleshootingHelpPage[] = "DovudorHelp.html";

// The first of those places that holds `page`. Throws std::invalid_argument when `page` is not a
// plain file name and std::runtime_error, naming the places looked at, when none holds it.
std::filesystem::path helpPagePath(const std::string& page);

} // namespace platform
