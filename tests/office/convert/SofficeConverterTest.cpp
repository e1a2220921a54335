/*
 * Tests convertWithSoffice and sofficeAvailable against shell scripts that take the place of
 * LibreOffice, plus one run with the real program when it is installed. Each fixture makes a
 * scratch folder holding bin, in and an output folder whose name contains a space, sets PATH to
 * bin alone, and restores PATH on teardown. installFake writes a script that logs its arguments to
 * args.txt and then does whatever the test needs. The tests check the logged arguments, the files
 * left in the output folder and the text of ConversionError.
 */
#include "office/convert/SofficeConverter.h"

#include "support/Corpus.h"
#include "support/ScratchFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

std::string readFile(const fs::path& file) {
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

void writeFile(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

// Splits on '\n' and keeps only terminated lines, so any text after the last newline is dropped;
// args.txt ends every argument with one.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::string::size_type start = 0;
    for (auto end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
        result.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return result;
}

// The converter as seen with stand-ins for soffice: each test puts a script on a PATH that holds
// nothing else, in a folder of its own, and restores the PATH afterwards.
class SofficeConverter : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(bin());
        fs::create_directories(root_ / "in");
        // PATH is saved before it is replaced, so TearDown puts back the caller's value, or an
        // empty one when it was unset.
        savedPath_ = std::getenv("PATH") ? std::getenv("PATH") : "";
        ::setenv("PATH", bin().c_str(), 1);
    }
    void TearDown() override { ::setenv("PATH", savedPath_.c_str(), 1); }

    fs::path bin() const { return root_ / "bin"; }
    // The space in this name checks that the output folder reaches the helper as a single
    // argument.
    fs::path outputDir() const { return root_ / "out put"; }

    // A stand-in for soffice; `body` runs with the arguments it was given, after they were logged
    // one per line to args.txt.
    void installFake(const std::string& body, const std::string& name = "soffice") {
        const fs::path script = bin() / name;
        // The script sets its own PATH to /usr/bin:/bin so that printf, basename and similar
        // commands resolve even though the test's PATH holds only bin. It logs every argument,
        // then runs body with the arguments untouched; owner_all below makes it executable.
        writeFile(script,
                  "#!/bin/sh\nPATH=/usr/bin:/bin\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; "
                  "done > '" +
                      (root_ / "args.txt").string() + "'\n" + body + "\n");
        fs::permissions(script, fs::perms::owner_all);
    }

    fs::path input(const std::string& name = "deck.ppt") const {
        const fs::path file = root_ / "in" / name;
        // Each call rewrites the input with the same bytes, so a test can check afterwards that an
        // original was left alone.
        writeFile(file, "legacy bytes");
        return file;
    }

    fs::path convert(const fs::path& file, std::chrono::seconds limit = std::chrono::seconds(30)) {
        return office::convertWithSoffice(file, "pptx", outputDir(), limit);
    }

    // Returns the ConversionError text, or records a failure and returns an empty string when the
    // conversion succeeds.
    std::string conversionError(const fs::path& file,
                                std::chrono::seconds limit = std::chrono::seconds(30)) {
        try {
            convert(file, limit);
        } catch (const office::ConversionError& error) {
            return error.what();
        }
        ADD_FAILURE() << "no ConversionError";
        return {};
    }

    std::vector<std::string> loggedArguments() const { return lines(readFile(root_ / "args.txt")); }

    testsupport::ScratchFolder root_;
    std::string savedPath_;
};

// What the real soffice does on success: <outdir>/<input's stem>.<extension>.
const std::string writesOutput = R"(
while [ $# -gt 1 ]; do
  case "$1" in --convert-to) ext=$2;; --outdir) out=$2;; esac
  shift
done
name=$(basename "$1")
printf 'converted deck' > "$out/${name%.*}.$ext")";

TEST_F(SofficeConverter, WithoutLibreOfficeSaysWhatToInstall) {
    ::setenv("PATH", "", 1);
    EXPECT_FALSE(office::sofficeAvailable());
    EXPECT_EQ(conversionError(input()),
              "Opening .ppt files needs LibreOffice: install the package libreoffice-impress");
}

TEST_F(SofficeConverter, FindsSofficeOrLibreofficeOnThePath) {
    for (const char* name : {"soffice", "libreoffice"}) {
        // The bin folder is emptied on each round so the other name cannot satisfy the lookup.
        fs::remove_all(bin());
        fs::create_directories(bin());
        EXPECT_FALSE(office::sofficeAvailable());
        installFake(writesOutput, name);
        EXPECT_TRUE(office::sofficeAvailable()) << name;
        EXPECT_EQ(convert(input()), outputDir() / "deck.pptx") << name;
    }
}

TEST_F(SofficeConverter, PassesAwkwardFileNamesIntactAndCleansUpItsProfile) {
    installFake(writesOutput +
                "\n[ -d \"$(dirname \"${1#-env:UserInstallation=file://}\")\" ] && "
                "touch '" +
                (root_ / "private-folder-existed").string() + "'");
    // Quotes, a semicolon, an apostrophe and $HOME would split or expand if the path passed
    // through a shell; the result keeps ".v2" because only the last extension is replaced.
    const fs::path file = input("my \"final\" deck; it's $HOME.v2.ppt");

    const fs::path result = convert(file);

    EXPECT_EQ(result, outputDir() / "my \"final\" deck; it's $HOME.v2.pptx");
    EXPECT_EQ(readFile(result), "converted deck");
    const std::vector<std::string> arguments = loggedArguments();
    ASSERT_FALSE(arguments.empty());
    // The input is passed last and unaltered.
    EXPECT_EQ(arguments.back(), file.string());
    EXPECT_THAT(arguments, ::testing::IsSupersetOf({"--headless", "--convert-to", "pptx"}));
    const std::string profilePrefix = "-env:UserInstallation=file://";
    // The first argument points the helper at a private profile, and that profile's folder must be
    // gone once the conversion ends.
    ASSERT_TRUE(arguments.front().starts_with(profilePrefix));
    const fs::path privateFolder =
        fs::path(arguments.front().substr(profilePrefix.size())).parent_path();
    EXPECT_TRUE(fs::exists(root_ / "private-folder-existed"));
    EXPECT_FALSE(fs::exists(privateFolder)) << privateFolder;
}

TEST_F(SofficeConverter, ReplacesAnOlderResultOnlyWhenTheNewOneIsComplete) {
    fs::create_directories(outputDir());
    writeFile(outputDir() / "deck.pptx", "older result");

    installFake("exit 0");
    // A helper that exits 0 and writes nothing counts as an error, and the earlier deck.pptx stays
    // as it was.
    EXPECT_THAT(conversionError(input()), HasSubstr("produced nothing"));
    EXPECT_EQ(readFile(outputDir() / "deck.pptx"), "older result");

    installFake(writesOutput);
    convert(input());
    EXPECT_EQ(readFile(outputDir() / "deck.pptx"), "converted deck");
}

TEST_F(SofficeConverter, ReportsEveryWayTheHelperCanFail) {
    struct Case {
        std::string script;
        std::vector<const char*> message;
    };
    // Exit 0 with no output; stderr whose Error line is kept in the message while its Warning line
    // is dropped; an output file truncated to zero bytes by ": >", which counts as nothing; a
    // non-zero exit, reported with its code and stderr; and a SIGSEGV crash, reported by signal
    // number. In every case no deck.pptx remains.
    const std::vector<Case> cases = {
        {"exit 0", {"LibreOffice produced nothing when converting", "deck.ppt"}},
        {"echo 'Warning: failed to launch javaldx' >&2\n"
         "echo 'Error: source file could not be loaded' >&2; exit 0",
         {"produced nothing", "Error: source file could not be loaded"}},
        {writesOutput + "; : > \"$out/deck.pptx\"", {"produced nothing"}},
        {"echo 'broken filter' >&2; exit 3",
         {"LibreOffice could not convert", "(exit code 3)", "broken filter"}},
        {"kill -SEGV $$", {"ended by signal 11"}},
    };
    for (const Case& c : cases) {
        installFake(c.script);
        const std::string message = conversionError(input());
        for (const char* part : c.message)
            EXPECT_THAT(message, HasSubstr(part)) << c.script;
        EXPECT_THAT(message, Not(HasSubstr("Warning:"))) << c.script;
        EXPECT_FALSE(fs::exists(outputDir() / "deck.pptx")) << c.script;
    }
}

TEST_F(SofficeConverter, StopsAHangingHelperWithEverythingItStarted) {
    const fs::path pidFile = root_ / "sleeper.pid";
    // The script starts a background sleeper, records its pid and waits for it, so it outlives any
    // limit; the one-second limit must end both processes.
    installFake("sleep 600 & echo $! > '" + pidFile.string() + "'; wait");

    EXPECT_THAT(conversionError(input(), std::chrono::seconds(1)),
                HasSubstr("did not finish converting \"" + input().string() +
                          "\" within 1 seconds and was stopped"));

    // The sleeper was in the helper's process group; once killed it is gone or a zombie.
    const std::string pid = readFile(pidFile).substr(0, readFile(pidFile).find('\n'));
    ASSERT_FALSE(pid.empty());
    const auto stillRunning = [&] {
        // In /proc/<pid>/stat the state letter follows the parenthesis that closes the command
        // name. An empty read means the process is gone, and state Z means it has ended but has
        // not been reaped.
        const std::string stat = readFile("/proc/" + pid + "/stat");
        return !stat.empty() && stat.find(") Z") == std::string::npos;
    };
    // Polls at most 500 times, 10 ms apart, so five seconds in all, before judging.
    for (int i = 0; i < 500 && stillRunning(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(stillRunning());
}

TEST_F(SofficeConverter, RefusesRequestsItCannotCarryOut) {
    installFake(writesOutput);
    // Both a missing file and a folder are refused as not existing.
    EXPECT_THAT(conversionError(root_ / "in" / "missing.ppt"),
                HasSubstr("missing.ppt\": the file does not exist"));
    EXPECT_THAT(conversionError(root_ / "in"), HasSubstr("the file does not exist"));
    // A target with a filter part after a colon is refused, and so is a time limit of zero.
    EXPECT_THROW(office::convertWithSoffice(input(), "pdf:writer_pdf_Export", outputDir(),
                                            std::chrono::seconds(30)),
                 office::ConversionError);
    EXPECT_THROW(office::convertWithSoffice(input(), "pptx", outputDir(), std::chrono::seconds(0)),
                 office::ConversionError);

    // Converting a .pptx to .pptx in its own folder would put the result over the original.
    const fs::path original = input("deck.pptx");
    EXPECT_THAT(
        [&] {
            office::convertWithSoffice(original, "pptx", original.parent_path(),
                                       std::chrono::seconds(30));
        },
        ::testing::ThrowsMessage<office::ConversionError>(HasSubstr("into itself")));
    EXPECT_EQ(readFile(original), "legacy bytes");
}

// With the real LibreOffice, when this machine has it.
class RealSoffice : public SofficeConverter {
protected:
    void SetUp() override {
        SofficeConverter::SetUp();
        ::setenv("PATH", savedPath_.c_str(), 1);
        if (!office::sofficeAvailable())
            GTEST_SKIP() << "LibreOffice is not installed";
    }
};

TEST_F(RealSoffice, ConvertsALegacyDeckAndReportsOneItCannotOpen) {
    REQUIRE_CORPUS();
    const fs::path result =
        office::convertWithSoffice(testsupport::corpusFile("ppt/poi-SampleShow.ppt"), "pptx",
                                   outputDir(), std::chrono::seconds(120));
    EXPECT_EQ(result, outputDir() / "poi-SampleShow.pptx");
    // A .pptx file is a ZIP archive, so its first two bytes are "PK".
    EXPECT_EQ(readFile(result).substr(0, 2), "PK");

    // soffice exits 0 on a file it could not load (this one is encrypted); that must not pass
    // for a conversion.
    EXPECT_THROW(
        office::convertWithSoffice(testsupport::corpusFile("ppt/poi-Password_Protected-hello.ppt"),
                                   "pptx", outputDir(), std::chrono::seconds(120)),
        office::ConversionError);
}

} // namespace
