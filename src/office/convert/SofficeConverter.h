#pragma once

// Converting documents between formats with LibreOffice's soffice, for the formats the engine does
// not read itself (legacy .ppt).

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace office {

// A conversion that did not happen; the message says why, in words for the user.
class ConversionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// True when soffice (or libreoffice) is on the PATH.
bool sofficeAvailable();

// Converts `input` into `outputDir`/<input's stem>.<targetExtension> ("pptx", "ppt") and returns
// that path. soffice runs headless with a private profile (removed afterwards), is stopped at
// `timeLimit`, and counts as successful only when it produced a non-empty file; an older file of
// that name is replaced only then. Throws ConversionError when LibreOffice is not installed, the
// input is missing, the output would overwrite the input, soffice failed or timed out, or it
// produced nothing.
std::filesystem::path convertWithSoffice(const std::filesystem::path& input,
                                         const std::string& targetExtension,
                                         const std::filesystem::path& outputDir,
                                         std::chrono::seconds timeLimit);

} // namespace office
