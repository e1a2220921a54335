/*
 * Converts a document by running soffice headless through runProcess. convertWithSoffice checks
 * the request, looks for soffice or libreoffice on PATH and resolves the input and target paths.
 * convert runs the helper in a temporary folder that holds a profile, an output folder and the
 * captured stderr. checkOutcome turns a timeout, a signal or a non-zero exit into a
 * ConversionError quoting the end of stderr. producedFile then picks the non-empty result and
 * moveInto puts it in place. Any filesystem_error inside convertWithSoffice comes out as a
 * ConversionError.
 */
#include "office/convert/SofficeConverter.h"

#include "office/convert/ChildProcess.h"

#include "base/Quoted.h"
#include "base/TemporaryFolder.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <system_error>
#include <vector>

namespace office {

namespace {

namespace fs = std::filesystem;

// maxReadOutput bounds how much of the stderr file is read (its last 64 KiB), and
// maxReportedOutput how much of the filtered text reaches a message.
constexpr std::size_t maxReportedOutput = 2000;
constexpr std::streamoff maxReadOutput = 64 * 1024;

// soffice wins when both names are on PATH.
std::optional<fs::path> findSoffice() {
    if (auto soffice = findExecutable("soffice"))
        return soffice;
    return findExecutable("libreoffice");
}

bool isAsciiLetterOrDigit(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool isUrlSafe(unsigned char c) {
    return isAsciiLetterOrDigit(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~';
}

std::string fileUrl(const fs::path& folder) {
    static constexpr char hexDigits[] = "0123456789ABCDEF";
    std::string url = "file://";
    for (const unsigned char c : folder.string()) {
        if (isUrlSafe(c)) {
            url += static_cast<char>(c);
        } else {
            url += '%';
            url += hexDigits[c >> 4];
            url += hexDigits[c & 0x0F];
        }
    }
    return url;
}

// At least one ASCII letter or digit: "pptx" passes, while "", ".pptx" and "pdf:x" are refused.
bool isFileExtension(const std::string& extension) {
    return !extension.empty() && std::all_of(extension.begin(), extension.end(), [](char c) {
        return isAsciiLetterOrDigit(static_cast<unsigned char>(c));
    });
}

// What soffice wrote to stderr, without its warnings (it always warns when Java is missing) and
// without surrounding white space; only the end of it when it is long.
std::string readReport(const fs::path& file) {
    // Opens at the end to learn the size, then seeks to at most 64 KiB before it, so the first
    // line read may start mid-line. A missing file leaves the stream failed, so nothing is read
    // and the report is empty.
    std::ifstream stream(file, std::ios::binary | std::ios::ate);
    const std::streamoff size = stream.tellg();
    stream.seekg(std::max<std::streamoff>(0, size - maxReadOutput));
    std::string report;
    for (std::string line; std::getline(stream, line);) {
        if (!line.starts_with("Warning: "))
            report += line + "\n";
    }
    // Keeps the last 2000 characters, behind "...".
    if (report.size() > maxReportedOutput)
        report = "..." + report.substr(report.size() - maxReportedOutput);
    const auto first = report.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    return report.substr(first, report.find_last_not_of(" \t\r\n") - first + 1);
}

// `message`, followed by what soffice said on stderr if it said anything.
std::string withReport(const std::string& message, const fs::path& report) {
    const std::string said = readReport(report);
    return said.empty() ? message : message + ": " + said;
}

// The file soffice wrote into its otherwise empty output folder, if it is not empty.
std::optional<fs::path> producedFile(const fs::path& folder) {
    // An empty file counts as nothing produced.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.file_size() > 0)
            return entry.path();
    }
    return std::nullopt;
}

// Puts the finished file in place in one step, so that `target` is never half written.
void moveInto(const fs::path& produced, const fs::path& target) {
    // rename replaces target in one step, but only within one filesystem. On cross_device_link the
    // file is copied beside target as target.converting and then renamed over it. A failed copy or
    // rename removes that partial file and rethrows.
    std::error_code error;
    fs::rename(produced, target, error);
    if (!error)
        return;
    if (error != std::errc::cross_device_link)
        throw fs::filesystem_error("cannot move the converted file", produced, target, error);
    fs::path partial = target;
    partial += ".converting";
    try {
        fs::copy_file(produced, partial, fs::copy_options::overwrite_existing);
        fs::rename(partial, target);
    } catch (...) {
        fs::remove(partial, error);
        throw;
    }
}

void checkRequest(const fs::path& input, const std::string& targetExtension,
                  std::chrono::seconds timeLimit) {
    if (!isFileExtension(targetExtension))
        throw ConversionError("Cannot convert to \"" + targetExtension +
                              "\": not a file extension");
    if (timeLimit <= std::chrono::seconds::zero())
        throw ConversionError("The time limit for LibreOffice must be positive");
    // is_regular_file also refuses a directory or a missing path.
    if (!fs::is_regular_file(input))
        throw ConversionError("Cannot convert " + base::quoted(input) +
                              ": the file does not exist");
}

// Each argument is its own argv entry, so spaces in paths need no quoting. The profile lies inside
// the work folder rather than the user's own. --norestore skips document recovery.
std::vector<std::string> sofficeArguments(const fs::path& profile, const std::string& extension,
                                          const fs::path& outputFolder, const fs::path& input) {
    return {"-env:UserInstallation=" + fileUrl(profile),
            "--headless",
            "--norestore",
            "--convert-to",
            extension,
            "--outdir",
            outputFolder.string(),
            input.string()};
}

void checkOutcome(const ProcessOutcome& outcome, const fs::path& input,
                  std::chrono::seconds timeLimit, const fs::path& report) {
    if (outcome.timedOut)
        throw ConversionError("LibreOffice did not finish converting " + base::quoted(input) +
                              " within " + std::to_string(timeLimit.count()) +
                              " seconds and was stopped");
    // A signal is reported before the exit code, as "(ended by signal 9)" or "(exit code 1)". A
    // timeout message gives the limit and leaves stderr out.
    if (outcome.signal != 0 || outcome.exitCode != 0) {
        const std::string how = outcome.signal != 0
                                    ? "ended by signal " + std::to_string(outcome.signal)
                                    : "exit code " + std::to_string(outcome.exitCode);
        throw ConversionError(withReport(
            "LibreOffice could not convert " + base::quoted(input) + " (" + how + ")", report));
    }
}

fs::path convert(const fs::path& soffice, const fs::path& input, const std::string& extension,
                 const fs::path& target, std::chrono::seconds timeLimit) {
    const base::TemporaryFolder work("soffice");
    const fs::path outputFolder = work.path() / "out";
    const fs::path report = work.path() / "stderr.txt";
    // The output folder starts empty, so any file found there afterwards was written by this run.
    fs::create_directory(outputFolder);
    ProcessOutcome outcome;
    try {
        outcome = runProcess(
            soffice, sofficeArguments(work.path() / "profile", extension, outputFolder, input),
            report, timeLimit);
    } catch (const std::system_error& error) {
        throw ConversionError("Cannot start LibreOffice (" + soffice.string() +
                              "): " + error.code().message());
    }
    checkOutcome(outcome, input, timeLimit, report);
    // A zero exit alone is not success. A missing or empty result is reported together with
    // stderr.
    const std::optional<fs::path> produced = producedFile(outputFolder);
    if (!produced)
        throw ConversionError(withReport(
            "LibreOffice produced nothing when converting " + base::quoted(input), report));
    moveInto(*produced, target);
    return target;
}

} // namespace

bool sofficeAvailable() {
    return findSoffice().has_value();
}

std::filesystem::path convertWithSoffice(const std::filesystem::path& input,
                                         const std::string& targetExtension,
                                         const std::filesystem::path& outputDir,
                                         std::chrono::seconds timeLimit) {
    try {
        checkRequest(input, targetExtension, timeLimit);
        const std::optional<fs::path> soffice = findSoffice();
        if (!soffice)
            throw ConversionError(
                "Opening .ppt files needs LibreOffice: install the package libreoffice-impress");
        // An absolute input path also keeps a name that starts with '-' from reading as an option.
        const fs::path source = fs::absolute(input).lexically_normal();
        fs::create_directories(outputDir);
        // "slides/talk.ppt" with "pptx" gives <outputDir>/talk.pptx.
        const fs::path target = outputDir / (source.stem().string() + "." + targetExtension);
        // fs::equivalent needs both paths to exist, hence the exists check. It catches the same
        // file reached through another path or link, such as dir/a.pptx converted to "pptx" into
        // dir.
        if (fs::exists(target) && fs::equivalent(target, source))
            throw ConversionError("Cannot convert " + base::quoted(input) +
                                  " into itself: choose another folder for the result");
        return convert(*soffice, source, targetExtension, target, timeLimit);
    } catch (const fs::filesystem_error& error) {
        throw ConversionError("Cannot convert " + base::quoted(input) + ": " + error.what());
    }
}

} // namespace office
