/*
 * Starts a helper program by path with posix_spawn, which does no PATH search (findExecutable does
 * that), and waits for it under a deadline. SpawnSetup prepares the child's standard streams and
 * closes inherited descriptors where glibc allows. It also gives the child a new process group,
 * default signal actions and no blocked signals. Once the spawn has succeeded, runProcess polls
 * with waitUntil without reaping. On both the normal and the error path it then kills the whole
 * group and reaps the child through killGroupAndReap.
 */
#include "office/convert/ChildProcess.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace office {

namespace {

// stat follows symlinks, so a link to a program counts, while a directory with execute permission
// does not.
bool isExecutableFile(const std::filesystem::path& file) {
    struct stat info {};
    return ::stat(file.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           ::access(file.c_str(), X_OK) == 0;
}

// Owns the spawn attributes and file actions for the duration of one spawn.
class SpawnSetup {
public:
    explicit SpawnSetup(const std::filesystem::path& stderrFile)
        : stderrFile_(stderrFile.string()) {
        posix_spawn_file_actions_init(&actions_);
        posix_spawnattr_init(&attributes_);
        // These are opened in the child before exec. stdin reads end-of-file at once, stdout is
        // dropped, and stderr goes to stderrFile_, created or truncated with owner-only
        // permissions.
        posix_spawn_file_actions_addopen(&actions_, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions_, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions_, STDERR_FILENO, stderrFile_.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
        // The helper must not keep the caller's files, sockets or pipes open.
        posix_spawn_file_actions_addclosefrom_np(&actions_, STDERR_FILENO + 1);
#endif
        // setpgroup(0) makes the child the leader of a new group whose id is its pid, which is the
        // group that kill(-pid) later targets. The empty mask unblocks every signal, and SETSIGDEF
        // with a full set resets handling to the defaults, so nothing the caller blocked or
        // ignored carries over.
        posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK |
                                                   POSIX_SPAWN_SETSIGDEF);
        posix_spawnattr_setpgroup(&attributes_, 0);
        sigset_t signals;
        sigemptyset(&signals);
        posix_spawnattr_setsigmask(&attributes_, &signals);
        sigfillset(&signals);
        posix_spawnattr_setsigdefault(&attributes_, &signals);
    }
    ~SpawnSetup() {
        posix_spawn_file_actions_destroy(&actions_);
        posix_spawnattr_destroy(&attributes_);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;

    // posix_spawn takes non-const char* arrays, so the name and arguments are copied into strings
    // that live past the call. argv[0] is the program path, the array ends with null, and the
    // child gets the caller's environment.
    pid_t spawn(const std::filesystem::path& program, const std::vector<std::string>& arguments) {
        std::string programName = program.string();
        std::vector<char*> argv{programName.data()};
        std::vector<std::string> copies(arguments);
        for (std::string& argument : copies)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        pid_t pid = 0;
        const int error =
            posix_spawn(&pid, programName.c_str(), &actions_, &attributes_, argv.data(), environ);
        if (error != 0)
            throw std::system_error(error, std::generic_category(), "cannot start " + programName);
        return pid;
    }

private:
    std::string stderrFile_;
    posix_spawn_file_actions_t actions_;
    posix_spawnattr_t attributes_;
};

// Waits until the child ends or the deadline passes; the outcome when it ended, nothing when it
// is still running. The child is left unreaped, so that its process group cannot be taken over by
// an unrelated process before we clean it up.
std::optional<ProcessOutcome> waitUntil(pid_t pid, std::chrono::steady_clock::time_point deadline) {
    // Polls with WNOHANG, sleeping 2, 4, 8 ms and so on up to 50 ms between tries, and never past
    // the deadline. info is zeroed first, so si_pid stays 0 while the child is still running.
    auto pause = std::chrono::milliseconds(2);
    for (;;) {
        siginfo_t info{};
        if (::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) < 0) {
            if (errno == EINTR)
                continue;
            throw std::system_error(errno, std::generic_category(), "waiting for a helper failed");
        }
        if (info.si_pid == pid) {
            ProcessOutcome outcome;
            // With only WEXITED requested, si_status is the exit code for CLD_EXITED and otherwise
            // the number of the signal that ended the child.
            if (info.si_code == CLD_EXITED)
                outcome.exitCode = info.si_status;
            else
                outcome.signal = info.si_status;
            return outcome;
        }
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline)
            return std::nullopt;
        std::this_thread::sleep_for(
            std::min<std::chrono::steady_clock::duration>(pause, deadline - now));
        pause = std::min(pause * 2, std::chrono::milliseconds(50));
    }
}

// Ends everything in the child's process group, then collects the child.
void killGroupAndReap(pid_t pid) {
    ::kill(-pid, SIGKILL);
    // Reaps the zombie that waitUntil left, retrying only when a signal interrupts waitpid.
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
}

} // namespace

// Directories are tried in PATH order and the first match wins. An unset PATH, or a name found
// nowhere, gives nullopt.
std::optional<std::filesystem::path> findExecutable(std::string_view name) {
    const char* path = std::getenv("PATH");
    std::string_view directories = path ? path : "";
    while (!directories.empty()) {
        const std::size_t colon = directories.find(':');
        const std::string_view directory = directories.substr(0, colon);
        directories =
            colon == std::string_view::npos ? std::string_view{} : directories.substr(colon + 1);
        if (directory.empty())
            continue;
        const std::filesystem::path candidate = std::filesystem::path(directory) / name;
        if (isExecutableFile(candidate))
            return candidate;
    }
    return std::nullopt;
}

ProcessOutcome runProcess(const std::filesystem::path& program,
                          const std::vector<std::string>& arguments,
                          const std::filesystem::path& stderrFile,
                          std::chrono::milliseconds timeLimit) {
    SpawnSetup setup(stderrFile);
    // The deadline is set before spawning, so the spawn itself counts against the limit.
    const auto deadline = std::chrono::steady_clock::now() + timeLimit;
    const pid_t pid = setup.spawn(program, arguments);
    std::optional<ProcessOutcome> outcome;
    try {
        outcome = waitUntil(pid, deadline);
    } catch (...) {
        // A failed wait still kills and reaps the group before the error goes on.
        killGroupAndReap(pid);
        throw;
    }
    // Also after a normal end: nothing the program started may outlive the work it was run for.
    killGroupAndReap(pid);
    // A nullopt from waitUntil means the deadline passed, so the outcome reports only timedOut.
    return outcome.value_or(ProcessOutcome{.timedOut = true});
}

} // namespace office
