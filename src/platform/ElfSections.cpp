/*
 * Finds one named section of an ELF file and returns its bytes. ElfReader holds the state the
 * steps share: the class layout, the byte order, the table's offset, entry size and count, and the
 * raw table bytes. find runs readHeader, readSectionTable and readNames in that order, because
 * each step needs what the one before it set. Every read goes through BoundedFile, which refuses
 * ranges outside the file or larger than maxTableSize, so a bad offset or size gives no result
 * rather than a read past the end.
 */
#include "platform/ElfSections.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <system_error>

namespace platform {

namespace {

// Section header tables and name tables beyond this are not worth reading for a version.
constexpr uint64_t maxTableSize = 16 * 1024 * 1024;
constexpr unsigned char elfMagic[] = {0x7F, 'E', 'L', 'F'};
constexpr uint16_t extendedIndex = 0xFFFF; // SHN_XINDEX
constexpr uint32_t noBitsType = 8;         // SHT_NOBITS: occupies no bytes of the file

// Where the fields we need lie in the ELF header and in a section header, for one class.
struct Layout {
    std::size_t headerSize;
    std::size_t shoffAt, shoffWidth, shentsizeAt, shnumAt, shstrndxAt;
    std::size_t sectionHeaderSize;
    std::size_t typeAt, offsetAt, sizeAt, linkAt, addressWidth;
};

// Offsets as in the ELF standard: e_shoff, e_shentsize, e_shnum and e_shstrndx in the file header,
// and sh_type, sh_offset, sh_size and sh_link in a section header. sh_name sits at 0 in both
// classes, so header() reads it without a layout field.
constexpr Layout elf32{52, 0x20, 4, 0x2E, 0x30, 0x32, 40, 4, 16, 20, 24, 4};
constexpr Layout elf64{64, 0x28, 8, 0x3A, 0x3C, 0x3E, 64, 4, 24, 32, 40, 8};

// Builds the number most significant byte first; for little-endian it walks the bytes backwards,
// so {0x34, 0x12} of width 2 gives 0x1234, and big-endian gives 0x3412. width bytes must exist at
// bytes.
uint64_t readField(const unsigned char* bytes, std::size_t width, bool bigEndian) {
    uint64_t value = 0;
    for (std::size_t i = 0; i < width; ++i) {
        const unsigned char byte = bytes[bigEndian ? i : width - 1 - i];
        value = (value << 8) | byte;
    }
    return value;
}

// An opened file that reads ranges only when they lie inside it.
class BoundedFile {
public:
    // When the size cannot be taken or the stream did not open, size_ stays 0 and every read of
    // one byte or more is refused.
    explicit BoundedFile(const std::filesystem::path& file) : stream_(file, std::ios::binary) {
        std::error_code error;
        size_ = std::filesystem::file_size(file, error);
        if (error || !stream_)
            size_ = 0;
    }

    bool contains(uint64_t offset, uint64_t length) const {
        // The subtraction comes after offset <= size_ is checked, so offset + length cannot wrap
        // around for huge header values.
        return offset <= size_ && length <= size_ - offset;
    }

    std::optional<std::vector<unsigned char>> read(uint64_t offset, uint64_t length) {
        if (!contains(offset, length) || length > maxTableSize)
            return std::nullopt;
        std::vector<unsigned char> bytes(length);
        stream_.seekg(static_cast<std::streamoff>(offset));
        stream_.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(length));
        if (!stream_)
            return std::nullopt;
        return bytes;
    }

private:
    std::ifstream stream_;
    uint64_t size_ = 0;
};

struct SectionHeader {
    uint32_t nameOffset, type;
    uint64_t offset, size;
    uint32_t link;
};

class ElfReader {
public:
    explicit ElfReader(const std::filesystem::path& file) : file_(file) {}

    std::optional<ElfSection> find(const std::string& name, std::size_t maxSize) {
        if (!readHeader() || !readSectionTable())
            return std::nullopt;
        const std::optional<std::vector<unsigned char>> names = readNames();
        if (!names)
            return std::nullopt;
        // The first section with a matching name is returned, even when its contents cannot be
        // read.
        for (uint64_t index = 0; index < count_; ++index) {
            const SectionHeader section = header(index);
            if (nameAt(*names, section.nameOffset) == name)
                return contents(section, maxSize);
        }
        return std::nullopt;
    }

private:
    bool readHeader() {
        // The 16 identification bytes hold the magic, the class at 4 (1 is 32-bit, 2 is 64-bit)
        // and the byte order at 5 (1 is little-endian, 2 is big-endian).
        const std::optional<std::vector<unsigned char>> ident = file_.read(0, 16);
        if (!ident || std::memcmp(ident->data(), elfMagic, sizeof elfMagic) != 0)
            return false;
        const unsigned char elfClass = (*ident)[4], byteOrder = (*ident)[5];
        if ((elfClass != 1 && elfClass != 2) || (byteOrder != 1 && byteOrder != 2))
            return false;
        layout_ = elfClass == 1 ? &elf32 : &elf64;
        bigEndian_ = byteOrder == 2;
        const std::optional<std::vector<unsigned char>> header = file_.read(0, layout_->headerSize);
        if (!header)
            return false;
        tableOffset_ = field(*header, layout_->shoffAt, layout_->shoffWidth);
        entrySize_ = field(*header, layout_->shentsizeAt, 2);
        count_ = field(*header, layout_->shnumAt, 2);
        namesIndex_ = field(*header, layout_->shstrndxAt, 2);
        // An offset of 0 means there is no section header table. An entry smaller than the
        // layout's header would let header() read fields past it.
        return tableOffset_ != 0 && entrySize_ >= layout_->sectionHeaderSize;
    }

    // Counts and the name table's index above 16 bits live in the first section header.
    bool readSectionTable() {
        // table_ briefly holds entry 0 alone, so header(0) can be used before the count is known.
        const std::optional<std::vector<unsigned char>> first =
            file_.read(tableOffset_, entrySize_);
        if (!first)
            return false;
        table_ = *first;
        const SectionHeader zero = header(0);
        if (count_ == 0)
            count_ = zero.size;
        if (namesIndex_ == extendedIndex)
            namesIndex_ = zero.link;
        // Dividing instead of multiplying keeps count_ * entrySize_ from overflowing; entrySize_
        // is never 0 here. With 64-byte entries at most 262144 pass.
        if (count_ == 0 || count_ > maxTableSize / entrySize_ || namesIndex_ >= count_)
            return false;
        const std::optional<std::vector<unsigned char>> table =
            file_.read(tableOffset_, count_ * entrySize_);
        if (!table)
            return false;
        table_ = *table;
        return true;
    }

    std::optional<std::vector<unsigned char>> readNames() {
        const SectionHeader names = header(namesIndex_);
        if (names.type == noBitsType)
            return std::nullopt;
        return file_.read(names.offset, names.size);
    }

    ElfSection contents(const SectionHeader& section, std::size_t maxSize) {
        ElfSection result;
        result.bigEndian = bigEndian_;
        // These cases and a failed read all leave complete false and bytes empty, so the caller
        // can still tell that the section exists.
        if (section.type == noBitsType || section.size > maxSize)
            return result;
        if (std::optional<std::vector<unsigned char>> bytes =
                file_.read(section.offset, section.size)) {
            result.bytes = std::move(*bytes);
            result.complete = true;
        }
        return result;
    }

    // The name at `offset` of the name table; empty when it does not end inside the table.
    static std::string nameAt(const std::vector<unsigned char>& names, uint64_t offset) {
        if (offset >= names.size())
            return {};
        const auto begin = names.begin() + static_cast<std::ptrdiff_t>(offset);
        const auto end = std::find(begin, names.end(), 0);
        return end == names.end() ? std::string() : std::string(begin, end);
    }

    uint64_t field(const std::vector<unsigned char>& bytes, std::size_t at,
                   std::size_t width) const {
        return readField(bytes.data() + at, width, bigEndian_);
    }

    // Header `index` of the table read; the table holds at least `index + 1` entries.
    SectionHeader header(uint64_t index) const {
        // index is below count_, and every field ends within sectionHeaderSize <= entrySize_, so
        // each read stays inside table_.
        const std::size_t base = static_cast<std::size_t>(index * entrySize_);
        const std::size_t wide = layout_->addressWidth;
        return {
            static_cast<uint32_t>(readField(table_.data() + base, 4, bigEndian_)),
            static_cast<uint32_t>(readField(table_.data() + base + layout_->typeAt, 4, bigEndian_)),
            readField(table_.data() + base + layout_->offsetAt, wide, bigEndian_),
            readField(table_.data() + base + layout_->sizeAt, wide, bigEndian_),
            static_cast<uint32_t>(
                readField(table_.data() + base + layout_->linkAt, 4, bigEndian_))};
    }

    BoundedFile file_;
    const Layout* layout_ = nullptr;
    bool bigEndian_ = false;
    uint64_t tableOffset_ = 0, entrySize_ = 0, count_ = 0, namesIndex_ = 0;
    std::vector<unsigned char> table_;
};

} // namespace

std::optional<ElfSection> findElfSection(const std::filesystem::path& file, const std::string& name,
                                         std::size_t maxSize) {
    return ElfReader(file).find(name, maxSize);
}

uint32_t elfWord(const std::vector<unsigned char>& bytes, std::size_t offset, bool bigEndian) {
    return static_cast<uint32_t>(readField(bytes.data() + offset, 4, bigEndian));
}

} // namespace platform
