#pragma once

// Small compound files made in memory for tests: a header, one allocation sector, one directory
// sector and the streams' sectors after them, every stream in regular sectors. Tests break the
// result on purpose through the accessors.

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace testsupport {

class CompoundFileBuilder {
public:
    static constexpr std::uint32_t kSectorSize = 512;
    static constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
    static constexpr std::uint32_t kFatSector = 0xFFFFFFFD;
    static constexpr std::uint32_t kNoStream = 0xFFFFFFFF;

    void addStream(std::u16string name, std::string content) {
        streams_.push_back({std::move(name), std::move(content)});
    }

    // The file, laid out as: header, allocation table (sector 0), directory (sector 1), streams.
    std::string build() const {
        std::vector<std::uint32_t> fat(kSectorSize / 4, 0xFFFFFFFF);
        fat[0] = kFatSector;
        fat[1] = kEndOfChain;
        std::string data;
        std::vector<std::uint32_t> starts;
        std::uint32_t next = 2;
        for (const auto& stream : streams_) {
            const auto sectors =
                static_cast<std::uint32_t>((stream.content.size() + kSectorSize - 1) / kSectorSize);
            starts.push_back(sectors ? next : kEndOfChain);
            for (std::uint32_t i = 0; i < sectors; ++i, ++next)
                fat[next] = i + 1 == sectors ? kEndOfChain : next + 1;
            std::string padded = stream.content;
            padded.resize(std::size_t(sectors) * kSectorSize, '\0');
            data += padded;
        }
        std::string file = header();
        file += table(fat);
        file += directory(starts);
        file += data;
        return file;
    }

    static void put32(std::string& bytes, std::size_t at, std::uint32_t value) {
        std::memcpy(bytes.data() + at, &value, 4);
    }
    // Where the allocation table's entry for a sector lies in a built file.
    static std::size_t fatEntry(std::uint32_t sector) { return kSectorSize + 4 * sector; }
    // Where a directory entry lies in a built file (0 is the root).
    static std::size_t directoryEntry(std::uint32_t index) { return 2 * kSectorSize + 128 * index; }

private:
    struct Stream {
        std::u16string name;
        std::string content;
    };

    static std::string header() {
        std::string bytes(kSectorSize, '\0');
        std::memcpy(bytes.data(), "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
        const std::uint16_t words[] = {0x3E, 3, 0xFFFE, 9, 6};
        std::memcpy(bytes.data() + 24, words, sizeof words);
        put32(bytes, 44, 1);           // allocation sectors
        put32(bytes, 48, 1);           // first directory sector
        put32(bytes, 56, 0);           // no stream is small enough for the mini stream
        put32(bytes, 60, kEndOfChain); // no mini allocation table
        put32(bytes, 68, kEndOfChain); // no further allocation sector list
        put32(bytes, 76, 0);           // the allocation table is sector 0
        for (std::size_t i = 1; i < 109; ++i)
            put32(bytes, 76 + 4 * i, 0xFFFFFFFF);
        return bytes;
    }

    static std::string table(const std::vector<std::uint32_t>& entries) {
        std::string bytes(entries.size() * 4, '\0');
        std::memcpy(bytes.data(), entries.data(), bytes.size());
        return bytes;
    }

    static std::string entry(const std::u16string& name, std::uint8_t type, std::uint32_t right,
                             std::uint32_t child, std::uint32_t start, std::uint32_t size) {
        std::string bytes(128, '\0');
        std::memcpy(bytes.data(), name.data(), name.size() * 2);
        const auto nameBytes = static_cast<std::uint16_t>((name.size() + 1) * 2);
        std::memcpy(bytes.data() + 64, &nameBytes, 2);
        bytes[66] = static_cast<char>(type);
        put32(bytes, 68, kNoStream);
        put32(bytes, 72, right);
        put32(bytes, 76, child);
        put32(bytes, 116, start);
        put32(bytes, 120, size);
        return bytes;
    }

    // The root's children are chained through their right links.
    std::string directory(const std::vector<std::uint32_t>& starts) const {
        std::string bytes =
            entry(u"Root Entry", 5, kNoStream, streams_.empty() ? kNoStream : 1, kEndOfChain, 0);
        for (std::size_t i = 0; i < streams_.size(); ++i) {
            const auto right =
                i + 1 < streams_.size() ? static_cast<std::uint32_t>(i + 2) : kNoStream;
            bytes += entry(streams_[i].name, 2, right, kNoStream, starts[i],
                           static_cast<std::uint32_t>(streams_[i].content.size()));
        }
        bytes.resize(kSectorSize, '\0');
        return bytes;
    }

    std::vector<Stream> streams_;
};

} // namespace testsupport
