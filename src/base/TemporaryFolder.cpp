#include "base/TemporaryFolder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

namespace base {

namespace fs = std::filesystem;

// Creates a uniquely named folder with mkdtemp, which fills in the XXXXXX of the pattern in place,
// and on destruction removes it with its contents, ignoring errors so the destructor never throws.
TemporaryFolder::TemporaryFolder(std::string_view purpose) {
    std::string pattern =
        (fs::temp_directory_path() / ("dovudor-" + std::string(purpose) + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("Cannot create a temporary folder in " +
                                 fs::temp_directory_path().string() + ": " + std::strerror(errno));
    path_ = pattern;
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

} // namespace base
