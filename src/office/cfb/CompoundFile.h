#pragma once

// A compound file (the structured storage of legacy office documents): a file system of streams
// inside one file, kept in sectors chained through an allocation table. The whole file is read
// into memory and checked as it is walked: a chain that loops, leaves the file or runs past its
// stream's size is refused, so a hostile file costs no more than its own size.
//
//     auto file = office::cfb::CompoundFile::open("Book.xls");
//     if (file.hasStream("Workbook"))
//         std::string workbook = file.stream("Workbook");

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace office::cfb {

// Every fault of a compound file: the message names the file and the fault.
class CompoundFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct CompoundFileLimits {
    std::uint64_t maxFileSize = 1ull << 30;
    std::size_t maxDirectoryEntries = 1u << 16;
};

class CompoundFile {
public:
    // True when the bytes begin with the compound file signature.
    static bool hasSignature(std::string_view bytes);

    static CompoundFile open(const std::filesystem::path& file,
                             const CompoundFileLimits& limits = {});
    // `name` is what error texts call the file.
    static CompoundFile parse(std::string bytes, std::string name,
                              const CompoundFileLimits& limits = {});

    // The names of the streams directly under the root storage, in directory order.
    const std::vector<std::string>& streamNames() const { return rootStreamNames_; }
    // Stream names compare as the format says: without regard to case.
    bool hasStream(std::string_view name) const;
    // The content of a stream directly under the root storage; raises for a missing one.
    std::string stream(std::string_view name) const;

private:
    struct Entry {
        std::string name; // UTF-8
        std::uint8_t type = 0;
        std::uint32_t left = 0, right = 0, child = 0;
        std::uint32_t start = 0;
        std::uint64_t size = 0;
    };

    CompoundFile(std::string bytes, std::string name, const CompoundFileLimits& limits);

    [[noreturn]] void fail(const std::string& fault) const;
    void readHeader();
    void readFat();
    void readDirectory();
    void readMiniStream();
    void listRootStreams();
    std::uint32_t u32(std::uint64_t offset) const;
    std::uint16_t u16(std::uint64_t offset) const;
    // The sectors of a chain in order, checked against the table's size and against loops.
    std::vector<std::uint32_t> chain(std::uint32_t start, const std::vector<std::uint32_t>& table,
                                     const char* what) const;
    std::string readChain(std::uint32_t start, std::uint64_t size, const char* what) const;
    std::string readMiniChain(std::uint32_t start, std::uint64_t size) const;
    const Entry* findRootStream(std::string_view name) const;

    std::string bytes_;
    std::string name_;
    CompoundFileLimits limits_;
    std::uint32_t sectorSize_ = 512;
    std::uint32_t miniSectorSize_ = 64;
    std::uint32_t miniStreamCutoff_ = 4096;
    std::vector<std::uint32_t> fat_;
    std::vector<std::uint32_t> miniFat_;
    std::vector<Entry> entries_;
    std::string miniStream_;
    std::vector<std::uint32_t> rootStreams_;
    std::vector<std::string> rootStreamNames_;
};

} // namespace office::cfb
