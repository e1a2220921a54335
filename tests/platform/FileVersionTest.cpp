#include "platform/FileVersion.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <regex>

namespace {

using namespace platform;
namespace fs = std::filesystem;

// A small ELF file made here: header, the contents of each section, the section name table and
// the section header table (null section first), with the offsets of the fields tests change.
class SyntheticElf {
public:
    SyntheticElf(bool is64, bool bigEndian) : is64_(is64), bigEndian_(bigEndian) {}

    // Sections are only recorded here; build() lays them out, so a section added after build()
    // does not appear in bytes.
    void addSection(const std::string& name, std::vector<uint8_t> contents,
                    uint32_t type = 1 /* PROGBITS */) {
        sections_.push_back({name, std::move(contents), type});
    }

    std::vector<uint8_t> bytes;
    // Positions in bytes of the ELF header's e_shoff, e_shentsize, e_shnum and e_shstrndx fields,
    // set by build().
    std::size_t shoffAt = 0, shentsizeAt = 0, shnumAt = 0, shstrndxAt = 0;
    // Where the section header table starts and how long each entry is, also set by build().
    std::size_t tableOffset = 0, entrySize = 0;

    // Where field `offsetInHeader` of section header `index` lies.
    std::size_t sectionField(std::size_t index, std::size_t offsetInHeader) const {
        // For a 64-bit file whose table starts at 200, field 24 of header 2 lies at 200 + 2 × 64 +
        // 24 = 352.
        return tableOffset + index * entrySize + offsetInHeader;
    }
    // Offsets of sh_offset, sh_size and sh_link within a section header, and the width of
    // address-sized fields, for the 64-bit and 32-bit layouts.
    std::size_t offsetField() const { return is64_ ? 24 : 16; }
    std::size_t sizeField() const { return is64_ ? 32 : 20; }
    std::size_t linkField() const { return is64_ ? 40 : 24; }
    std::size_t wordSize() const { return is64_ ? 8 : 4; }

    void put(std::size_t at, uint64_t value, std::size_t width) {
        for (std::size_t i = 0; i < width; ++i) {
            // Byte i takes the bits that belong at that position in the file's byte order: 0x1234
            // with width 2 becomes 34 12 little-endian and 12 34 big-endian.
            const std::size_t shift = 8 * (bigEndian_ ? width - 1 - i : i);
            // Writes in place, so at + width must already lie within bytes; build() sizes the
            // buffer before each of its writes.
            bytes[at + i] = static_cast<uint8_t>(value >> shift);
        }
    }

    void build() {
        const std::size_t headerSize = is64_ ? 64 : 52;
        entrySize = is64_ ? 64 : 40;
        bytes.assign(headerSize, 0);
        // Magic, class (1 for 32-bit, 2 for 64-bit), data encoding (1 little, 2 big) and version
        // 1, as ELF identification bytes; the rest of the header stays zero until the section
        // table fields are written.
        const uint8_t ident[] = {
            0x7F, 'E', 'L', 'F', uint8_t(is64_ ? 2 : 1), uint8_t(bigEndian_ ? 2 : 1), 1};
        std::copy(std::begin(ident), std::end(ident), bytes.begin());

        std::vector<uint8_t> names{0};
        // Entry 0 is the null section an ELF table starts with; its size and link fields are what
        // the escape test later overwrites.
        std::vector<std::array<uint64_t, 4>> headers{{0, 0, 0, 0}}; // name, type, offset, size
        auto append = [&](const std::string& name, const std::vector<uint8_t>& contents,
                          uint32_t type) {
            // Each name is its offset in the growing name table, and each section's contents go
            // right after what bytes already holds, so .text sits directly after the header.
            headers.push_back({names.size(), type, bytes.size(), contents.size()});
            names.insert(names.end(), name.begin(), name.end());
            names.push_back(0);
            bytes.insert(bytes.end(), contents.begin(), contents.end());
        };
        for (const Section& section : sections_)
            append(section.name, section.contents, section.type);
        const std::size_t namesIndex = headers.size();
        headers.push_back({names.size(), 3 /* STRTAB */, bytes.size(), 0});
        const std::string tableName = ".shstrtab";
        names.insert(names.end(), tableName.begin(), tableName.end());
        names.push_back(0);
        // The name table's size is set only after its own name is appended, since the table
        // contains that name.
        headers.back()[3] = names.size();
        bytes.insert(bytes.end(), names.begin(), names.end());
        // Pads to a multiple of 8 so the header table is aligned: 170 bytes grow to 176.
        bytes.resize((bytes.size() + 7) / 8 * 8);

        tableOffset = bytes.size();
        bytes.resize(tableOffset + headers.size() * entrySize);
        for (std::size_t i = 0; i < headers.size(); ++i) {
            put(sectionField(i, 0), headers[i][0], 4);
            put(sectionField(i, 4), headers[i][1], 4);
            put(sectionField(i, offsetField()), headers[i][2], wordSize());
            put(sectionField(i, sizeField()), headers[i][3], wordSize());
        }
        // ELF header positions of the section table fields for each class.
        shoffAt = is64_ ? 0x28 : 0x20;
        shentsizeAt = is64_ ? 0x3A : 0x2E;
        shnumAt = is64_ ? 0x3C : 0x30;
        shstrndxAt = is64_ ? 0x3E : 0x32;
        put(shoffAt, tableOffset, wordSize());
        put(shentsizeAt, entrySize, 2);
        put(shnumAt, headers.size(), 2);
        // e_shstrndx points at the name table, the last header written.
        put(shstrndxAt, namesIndex, 2);
    }

    // The stamp as the build writes it, in this file's byte order.
    std::vector<uint8_t> versionNote(std::array<uint32_t, 4> parts, const char* name = "Dovudor",
                                     uint32_t type = 1) const {
        // Note layout: name size 8, description size 16, type, the 8-byte name, then four 4-byte
        // version words, 36 bytes in all.
        std::vector<uint8_t> note(36);
        auto word = [&](std::size_t at, uint32_t value) {
            for (std::size_t i = 0; i < 4; ++i)
                note[at + i] = static_cast<uint8_t>(value >> (8 * (bigEndian_ ? 3 - i : i)));
        };
        word(0, 8);
        word(4, 16);
        word(8, type);
        // Eight bytes are copied: for "Dovudor" that is its seven letters and the terminating
        // null, matching the name size of 8.
        std::copy(name, name + 8, note.begin() + 12);
        for (std::size_t i = 0; i < 4; ++i)
            word(20 + 4 * i, parts[i]);
        return note;
    }

private:
    struct Section {
        std::string name;
        std::vector<uint8_t> contents;
        uint32_t type;
    };
    bool is64_, bigEndian_;
    std::vector<Section> sections_;
};

class FileVersionTest : public ::testing::Test {
protected:
    // A stamped 64-bit little-endian file with another section before the stamp; the stamp is
    // section 2.
    SyntheticElf stamped(bool is64 = true, bool bigEndian = false) {
        SyntheticElf elf(is64, bigEndian);
        elf.addSection(".text", std::vector<uint8_t>(20, 0x90));
        // The stamp becomes section 2, after the null section 0 and .text at 1, with the name
        // table at 3.
        elf.addSection(VersionSectionName, elf.versionNote({1, 2, 6, 38}));
        elf.build();
        return elf;
    }

    std::string versionOf(const std::vector<uint8_t>& bytes) {
        const fs::path file = folder.path() / "program";
        platformtest::writeFile(file, std::string(bytes.begin(), bytes.end()));
        // Each call overwrites the same scratch file, so cases in a loop do not see each other's
        // bytes.
        return GetFileVersionString(file.string());
    }

    platformtest::ScratchFolder folder;
};

TEST_F(FileVersionTest, TheBuildStampsTheProjectVersionIntoTheExecutable) {
    // The test program itself carries the stamp, found through executablePath().
    EXPECT_EQ(GetFileVersionString(executablePath().string()), DOVUDOR_PROJECT_VERSION);
}

TEST_F(FileVersionTest, FilesWithoutAStampAreUnknown) {
    platformtest::writeFile(folder.path() / "notes.txt", "ELF files start with 0x7F 'ELF'\n");
    platformtest::writeFile(folder.path() / "empty", "");
    // A real program, a text file, an empty file, a missing path and a folder all give "unknown"
    // instead of throwing.
    for (const fs::path& file :
         {fs::path("/bin/true"), folder.path() / "notes.txt", folder.path() / "empty",
          folder.path() / "missing", folder.path()}) {
        EXPECT_EQ(GetFileVersionString(file.string()), "unknown") << file;
    }
}

TEST_F(FileVersionTest, ReadsStampsOfEitherClassAndByteOrder) {
    for (bool is64 : {false, true}) {
        for (bool bigEndian : {false, true}) {
            EXPECT_EQ(versionOf(stamped(is64, bigEndian).bytes), "1.2.6.38")
                << "64-bit " << is64 << ", big-endian " << bigEndian;
        }
    }
    SyntheticElf large(true, false);
    large.addSection(VersionSectionName, large.versionNote({65535, 0, 4294967295u, 7}));
    large.build();
    // Words are read as unsigned 32-bit values, so 4294967295 prints in full.
    EXPECT_EQ(versionOf(large.bytes), "65535.0.4294967295.7");
}

TEST_F(FileVersionTest, ReadsSectionCountAndNameIndexFromTheFirstHeaderWhenEscaped) {
    SyntheticElf elf = stamped();
    // When e_shnum is 0 the count comes from section 0's sh_size, and an e_shstrndx of 0xFFFF
    // sends the reader to section 0's sh_link, as ELF's escape rules give; the file has 4 headers
    // with the name table at 3.
    const uint64_t count = 4, namesIndex = 3;
    elf.put(elf.shnumAt, 0, 2);
    elf.put(elf.sectionField(0, elf.sizeField()), count, 8);
    elf.put(elf.shstrndxAt, 0xFFFF, 2);
    elf.put(elf.sectionField(0, elf.linkField()), namesIndex, 4);
    EXPECT_EQ(versionOf(elf.bytes), "1.2.6.38");
}

TEST_F(FileVersionTest, EveryTruncationIsUnknown) {
    // The section header table is written last, so every shorter prefix cuts into it.
    const std::vector<uint8_t> whole = stamped().bytes;
    for (std::size_t size = 0; size < whole.size(); ++size) {
        EXPECT_EQ(versionOf({whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size)}),
                  "unknown")
            << size;
    }
}

TEST_F(FileVersionTest, MalformedHeadersAreUnknown) {
    struct Case {
        const char* fault;
        std::function<void(SyntheticElf&)> damage;
    };
    // Each case breaks one field; the headers are numbered 0 to 3, so name table index 4 is one
    // past the last and section 3 is the name table.
    const Case cases[] = {
        {"magic", [](SyntheticElf& e) { e.bytes[1] = 'X'; }},
        {"class", [](SyntheticElf& e) { e.bytes[4] = 3; }},
        {"byte order", [](SyntheticElf& e) { e.bytes[5] = 0; }},
        {"no section table", [](SyntheticElf& e) { e.put(e.shoffAt, 0, 8); }},
        {"table past the end", [](SyntheticElf& e) { e.put(e.shoffAt, e.bytes.size(), 8); }},
        {"table offset wraps", [](SyntheticElf& e) { e.put(e.shoffAt, ~uint64_t(0) - 8, 8); }},
        {"entries too small", [](SyntheticElf& e) { e.put(e.shentsizeAt, 16, 2); }},
        {"too many entries", [](SyntheticElf& e) { e.put(e.shnumAt, 0xFFFE, 2); }},
        {"escaped count absurd",
         [](SyntheticElf& e) {
             e.put(e.shnumAt, 0, 2);
             e.put(e.sectionField(0, e.sizeField()), ~uint64_t(0) / 2, 8);
         }},
        {"name table index", [](SyntheticElf& e) { e.put(e.shstrndxAt, 4, 2); }},
        {"name table past the end",
         [](SyntheticElf& e) { e.put(e.sectionField(3, e.offsetField()), 1u << 30, 8); }},
        {"name table size wraps",
         [](SyntheticElf& e) { e.put(e.sectionField(3, e.sizeField()), ~uint64_t(0), 8); }},
        {"stamp's name outside the table",
         [](SyntheticElf& e) { e.put(e.sectionField(2, 0), 0x7FFFFFFF, 4); }},
    };
    for (const Case& c : cases) {
        SyntheticElf elf = stamped();
        c.damage(elf);
        EXPECT_EQ(versionOf(elf.bytes), "unknown") << c.fault;
    }
}

// A file that names the stamp's section but whose stamp cannot be read has version information
// without numbers.
TEST_F(FileVersionTest, UnreadableStampsGiveZeros) {
    struct Case {
        const char* fault;
        std::function<void(SyntheticElf&)> damage;
    };
    // The stamp starts at 84, the 64-byte header plus 20 bytes of .text, with the description size
    // at +4, the note type at +8 and the name at +12; type 8 is SHT_NOBITS, which holds no bytes
    // in the file, and a size of 20 is short of the 36-byte note.
    const Case cases[] = {
        {"stamp past the end",
         [](SyntheticElf& e) { e.put(e.sectionField(2, e.offsetField()), 1u << 30, 8); }},
        {"stamp too large",
         [](SyntheticElf& e) { e.put(e.sectionField(2, e.sizeField()), 1u << 20, 8); }},
        {"stamp too small",
         [](SyntheticElf& e) { e.put(e.sectionField(2, e.sizeField()), 20, 8); }},
        {"no bytes in the file", [](SyntheticElf& e) { e.put(e.sectionField(2, 4), 8, 4); }},
        {"note name", [](SyntheticElf& e) { e.bytes[84 + 12] = 'd'; }},
        {"note type", [](SyntheticElf& e) { e.put(84 + 8, 2, 4); }},
        {"description size", [](SyntheticElf& e) { e.put(84 + 4, 12, 4); }},
    };
    for (const Case& c : cases) {
        SyntheticElf elf = stamped();
        ASSERT_EQ(elf.bytes[84 + 12], 'D') << "the stamp follows the header and .text";
        c.damage(elf);
        EXPECT_EQ(versionOf(elf.bytes), "0.0.0.0") << c.fault;
    }
}

TEST_F(FileVersionTest, RandomDamageNeverBreaksTheReader) {
    const std::vector<uint8_t> whole = stamped().bytes;
    // Whatever is damaged, the answer must still be "unknown" or four dotted numbers; the fixed
    // seed damages the same bytes on every run.
    const std::regex version(R"(unknown|\d+\.\d+\.\d+\.\d+)");
    std::mt19937 random(20240601);
    for (int round = 0; round < 500; ++round) {
        std::vector<uint8_t> damaged = whole;
        // Rounds overwrite 1 to 8 bytes in turn, and a written byte may equal the one it replaces.
        for (int flips = 1 + round % 8; flips > 0; --flips)
            damaged[random() % damaged.size()] = static_cast<uint8_t>(random());
        EXPECT_TRUE(std::regex_match(versionOf(damaged), version)) << round;
    }
}

} // namespace
