#pragma once

// Running a helper program without a shell, under a time limit.

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace office {

// How a child process ended.
struct ProcessOutcome {
    bool timedOut = false; // stopped at the time limit, with everything it had started
    int exitCode = 0;      // when it exited by itself
    int signal = 0;        // when a signal ended it (not ours), else 0
};

// The first executable file of this name in the directories of PATH. Empty entries of PATH
// (which would mean the current folder) are skipped.
std::optional<std::filesystem::path> findExecutable(std::string_view name);

// Runs `program` with `arguments` passed as they are, no shell in between: stdin reads nothing,
// stdout is discarded and stderr goes to `stderrFile`. The program gets a process group of its
// own so that at the time limit, and after it ends, nothing it started is left running.
// Throws std::system_error when the program cannot be started.
ProcessOutcome runProcess(const std::filesystem::path& program,
                          const std::vector<std::string>& arguments,
                          const std::filesystem::path& stderrFile,
                          std::chrono::milliseconds timeLimit);

} // namespace office
