/*
 * Checks compound-file parsing on bytes made by CompoundFileBuilder. Root streams are listed in
 * order and found by name regardless of case. Damaged files are refused with a CompoundFileError
 * whose text quotes the file name and names the fault. Each damage case starts from the same
 * two-stream file and alters one header field, allocation entry or directory field, or cuts the
 * file short, then parses it and reads a stream.
 */
#include "support/CompoundFileBuilder.h"

#include "office/cfb/CompoundFile.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using office::cfb::CompoundFile;
using office::cfb::CompoundFileError;
using testsupport::CompoundFileBuilder;

// Two streams: "Small" of one sector, "Data" of three (sectors 3, 4, 5).
std::string twoStreams() {
    CompoundFileBuilder builder;
    builder.addStream(u"Small", "hello");
    builder.addStream(u"Data", std::string(1200, 'x'));
    return builder.build();
}

TEST(CompoundFile, ReadsTheRootStreamsByNameWithoutRegardToCase) {
    const auto file = CompoundFile::parse(twoStreams(), "Two.bin");
    EXPECT_EQ(file.streamNames(), (std::vector<std::string>{"Small", "Data"}));
    EXPECT_TRUE(file.hasStream("data"));
    EXPECT_EQ(file.stream("SMALL"), "hello");
    EXPECT_EQ(file.stream("Data"), std::string(1200, 'x'));
    // An absent name throws rather than giving an empty stream.
    EXPECT_THROW(file.stream("Missing"), CompoundFileError);
}

struct HostileCase {
    const char* name;
    std::function<void(std::string&)> damage;
    const char* fault; // a part of the error's text
};

TEST(CompoundFile, RefusesHostileFilesWithTheirFault) {
    using B = CompoundFileBuilder;
    // Offsets follow the compound file layout: in the header, 30 is the sector shift and 44 the
    // count of allocation sectors; in a directory entry, 66 is the object type, 72 a sibling link
    // and 120 the stream size. Data's three 512-byte sectors hold 1536 bytes, so a size of 1600
    // outruns its chain, and pointing sector 5 back to 3 turns the chain 3, 4, 5 into a loop.
    const HostileCase cases[] = {
        {"cut inside the header", [](std::string& f) { f.resize(300); }, "shorter than its header"},
        {"no signature", [](std::string& f) { f[0] = 'P'; }, "signature"},
        {"a sector size the format does not have", [](std::string& f) { f[30] = 10; },
         "sector size"},
        {"a chain that loops back", [](std::string& f) { B::put32(f, B::fatEntry(5), 3); },
         "loops at sector 3"},
        {"a chain pointing outside the file",
         [](std::string& f) { B::put32(f, B::fatEntry(4), 100000); }, "outside the file"},
        {"a stream cut off with the file", [](std::string& f) { f.resize(f.size() - 600); },
         "past the end of the file"},
        {"a stream longer than its chain",
         [](std::string& f) { B::put32(f, B::directoryEntry(2) + 120, 1600); }, "holds fewer"},
        {"more allocation sectors than the file has", [](std::string& f) { B::put32(f, 44, 5000); },
         "allocation sectors"},
        {"directory links that loop",
         [](std::string& f) { B::put32(f, B::directoryEntry(2) + 72, 1); }, "loop at entry 1"},
        {"a directory link to a missing entry",
         [](std::string& f) { B::put32(f, B::directoryEntry(2) + 72, 77); }, "entry 77"},
        {"no root entry", [](std::string& f) { f[B::directoryEntry(0) + 66] = 1; }, "root entry"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        std::string bytes = twoStreams();
        test.damage(bytes);
        try {
            const auto file = CompoundFile::parse(bytes, "Hostile.bin");
            // Damage inside a stream's own chain shows when the stream is read.
            file.stream("Data");
            ADD_FAILURE() << "accepted";
        } catch (const CompoundFileError& error) {
            const std::string message = error.what();
            // Whichever step threw, the message must quote the name given to parse and contain the
            // case's fault text.
            EXPECT_NE(message.find("\"Hostile.bin\""), std::string::npos) << message;
            EXPECT_NE(message.find(test.fault), std::string::npos) << message;
        }
    }
}

} // namespace
