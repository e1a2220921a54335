#pragma once

// A private folder of the program's under the system's temporary folder, removed with everything
// in it when its owner goes: scratch space for converted and blank packages and for LibreOffice.

#include <filesystem>
#include <string_view>

namespace base {

class TemporaryFolder {
public:
    // Makes the folder "dovudor-<purpose>-XXXXXX"; throws std::runtime_error naming the reason
    // when the system refuses.
    explicit TemporaryFolder(std::string_view purpose);
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

} // namespace base
