/*
 * Parses a compound file held wholly in memory and gives access to the streams that lie directly
 * under its root storage. The constructor runs fixed steps, each using what the one before set:
 * header sizes, then the allocation table, directory, mini stream and mini table, then the list of
 * root streams. Any inconsistency throws CompoundFileError naming the file. All reads go through
 * u16 and u32, which check every offset against the buffer. Chains are followed by chain, which
 * stops on loops and out-of-range sector numbers. stream() reads from the mini stream or from
 * regular sectors depending on the stream's size against the header's cutoff.
 */
#include "office/cfb/CompoundFile.h"

#include "automation/WideStrings.h"
#include "base/AsciiCase.h"
#include "base/Quoted.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace office::cfb {

namespace {

constexpr char kSignature[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
constexpr std::size_t kHeaderSize = 512;
constexpr std::uint32_t kMaxRegularSector = 0xFFFFFFFA;
constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr std::uint32_t kNoStream = 0xFFFFFFFF;
constexpr std::size_t kHeaderDifatEntries = 109;
constexpr std::size_t kDirectoryEntrySize = 128;
constexpr std::uint8_t kStream = 2;
constexpr std::uint8_t kRoot = 5;

} // namespace

// Input shorter than the eight signature bytes gives false instead of being compared.
bool CompoundFile::hasSignature(std::string_view bytes) {
    return bytes.size() >= 8 && std::memcmp(bytes.data(), kSignature, 8) == 0;
}

// The size is checked against the limit before a buffer of that size is allocated, so an oversized
// file fails without being read. Its path names the file in every later message.
CompoundFile CompoundFile::open(const std::filesystem::path& file,
                                const CompoundFileLimits& limits) {
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    if (error)
        throw CompoundFileError(base::quoted(file) + " cannot be read: " + error.message() + ".");
    if (size > limits.maxFileSize)
        throw CompoundFileError(base::quoted(file) + " is larger than " +
                                std::to_string(limits.maxFileSize) + " bytes.");
    std::ifstream in(file, std::ios::binary);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size())))
        throw CompoundFileError(base::quoted(file) + " cannot be read.");
    // parse applies the size limit again because it also takes bytes that never went through open.
    return parse(std::move(bytes), file.string(), limits);
}

CompoundFile CompoundFile::parse(std::string bytes, std::string name,
                                 const CompoundFileLimits& limits) {
    return CompoundFile(std::move(bytes), std::move(name), limits);
}

CompoundFile::CompoundFile(std::string bytes, std::string name, const CompoundFileLimits& limits)
    : bytes_(std::move(bytes)), name_(std::move(name)), limits_(limits) {
    if (bytes_.size() > limits_.maxFileSize)
        fail("it is larger than " + std::to_string(limits_.maxFileSize) + " bytes");
    // The order matters: readFat needs sectorSize_, readDirectory needs fat_, readMiniStream needs
    // entry 0, and listRootStreams needs every entry.
    readHeader();
    readFat();
    readDirectory();
    readMiniStream();
    listRootStreams();
}

// Never returns. A message reads as the quoted name, "is not a sound compound file:", and the
// fault.
void CompoundFile::fail(const std::string& fault) const {
    throw CompoundFileError(base::quoted(name_) + " is not a sound compound file: " + fault + ".");
}

std::uint32_t CompoundFile::u32(std::uint64_t offset) const {
    // The offset is 64-bit, so a sector number times the sector size cannot wrap before this
    // check.
    if (offset + 4 > bytes_.size())
        fail("it ends inside a structure at offset " + std::to_string(offset));
    std::uint32_t value;
    std::memcpy(&value, bytes_.data() + offset, 4);
    return value; // the format is little-endian, as is every machine this runs on
}

std::uint16_t CompoundFile::u16(std::uint64_t offset) const {
    if (offset + 2 > bytes_.size())
        fail("it ends inside a structure at offset " + std::to_string(offset));
    std::uint16_t value;
    std::memcpy(&value, bytes_.data() + offset, 2);
    return value;
}

void CompoundFile::readHeader() {
    if (bytes_.size() < kHeaderSize)
        fail("it is shorter than its header");
    if (!hasSignature(bytes_))
        fail("the signature is missing");
    const std::uint16_t sectorShift = u16(30);
    const std::uint16_t miniSectorShift = u16(32);
    // The header's shift fields at offsets 30 and 32 give the sizes as powers of two: 9 gives
    // 512-byte sectors, 12 gives 4096, and the mini shift 6 gives 64.
    if (sectorShift != 9 && sectorShift != 12)
        fail("the sector size 2^" + std::to_string(sectorShift) + " is not allowed");
    if (miniSectorShift != 6)
        fail("the mini sector size 2^" + std::to_string(miniSectorShift) + " is not allowed");
    sectorSize_ = 1u << sectorShift;
    miniSectorSize_ = 1u << miniSectorShift;
    // Streams shorter than this many bytes are read from the mini stream.
    miniStreamCutoff_ = u32(56);
}

void CompoundFile::readFat() {
    // Counts partial sectors: a 1500-byte file with 512-byte sectors has 3.
    const std::uint64_t sectorCount = (bytes_.size() + sectorSize_ - 1) / sectorSize_;
    const std::uint32_t fatSectorCount = u32(44);
    // Bounding the claim by the file's own sector count also bounds the reserve further down.
    if (fatSectorCount > sectorCount)
        fail("the header claims " + std::to_string(fatSectorCount) +
             " allocation sectors in a file of " + std::to_string(sectorCount) + " sectors");
    std::vector<std::uint32_t> fatSectors;
    // The header holds up to 109 table-sector numbers, starting at offset 76. Only as many as
    // claimed are taken.
    for (std::size_t i = 0; i < kHeaderDifatEntries && fatSectors.size() < fatSectorCount; ++i)
        fatSectors.push_back(u32(76 + 4 * i));
    // The rest of the list of allocation sectors is itself a chain of sectors, each ending with
    // the number of the next.
    std::uint32_t difatSector = u32(68);
    std::uint64_t difatSectorsRead = 0;
    // A 512-byte sector holds 127 numbers, and its 128th word links to the next such sector.
    const std::uint32_t entriesPerSector = sectorSize_ / 4 - 1;
    while (fatSectors.size() < fatSectorCount) {
        // Counting sectors read stops a looping link chain after at most sectorCount steps.
        if (difatSector > kMaxRegularSector || ++difatSectorsRead > sectorCount)
            fail("the list of allocation sectors is shorter than the header claims or loops");
        // Sector n starts at (n + 1) times the sector size because the header fills the first
        // block: sector 0 is at 512, or at 4096 for 4096-byte sectors.
        const std::uint64_t base = (std::uint64_t(difatSector) + 1) * sectorSize_;
        for (std::uint32_t i = 0; i < entriesPerSector && fatSectors.size() < fatSectorCount; ++i)
            fatSectors.push_back(u32(base + 4 * i));
        difatSector = u32(base + 4 * entriesPerSector);
    }
    fat_.reserve(std::size_t(fatSectorCount) * (sectorSize_ / 4));
    for (const std::uint32_t sector : fatSectors) {
        if (sector > kMaxRegularSector)
            fail("an allocation sector has the invalid number " + std::to_string(sector));
        const std::uint64_t base = (std::uint64_t(sector) + 1) * sectorSize_;
        if (base + sectorSize_ > bytes_.size())
            fail("the allocation sector " + std::to_string(sector) + " lies outside the file");
        // Each table sector adds sectorSize_/4 entries: 128 for 512-byte sectors, 1024 for 4096.
        for (std::uint32_t i = 0; i < sectorSize_ / 4; ++i)
            fat_.push_back(u32(base + 4 * i));
    }
}

// Returns the sector numbers in chain order. The seen flags allow each index once, so a chain is
// never longer than its table.
std::vector<std::uint32_t> CompoundFile::chain(std::uint32_t start,
                                               const std::vector<std::uint32_t>& table,
                                               const char* what) const {
    std::vector<std::uint32_t> sectors;
    std::vector<bool> seen(table.size(), false);
    // The walk stops only at kEndOfChain. Any other number outside the table fails.
    for (std::uint32_t sector = start; sector != kEndOfChain; sector = table[sector]) {
        if (sector >= table.size())
            fail(std::string("the chain of the ") + what + " points to sector " +
                 std::to_string(sector) + ", outside the file");
        if (seen[sector])
            fail(std::string("the chain of the ") + what + " loops at sector " +
                 std::to_string(sector));
        seen[sector] = true;
        sectors.push_back(sector);
    }
    return sectors;
}

std::string CompoundFile::readChain(std::uint32_t start, std::uint64_t size,
                                    const char* what) const {
    std::string content;
    // An empty stream returns at once without following its start sector, whatever that holds.
    if (size == 0)
        return content;
    const auto sectors = chain(start, fat_, what);
    if (std::uint64_t(sectors.size()) * sectorSize_ < size)
        fail(std::string("the ") + what + " is " + std::to_string(size) +
             " bytes long but its chain holds fewer");
    content.reserve(static_cast<std::size_t>(size));
    for (const std::uint32_t sector : sectors) {
        const std::uint64_t offset = (std::uint64_t(sector) + 1) * sectorSize_;
        // A 1000-byte stream in 512-byte sectors takes 512 bytes, then 488, then stops. Extra
        // sectors in the chain are ignored.
        const std::uint64_t wanted = std::min<std::uint64_t>(sectorSize_, size - content.size());
        // The last sector of a file may be cut short where the stream's own bytes end.
        if (offset + wanted > bytes_.size())
            fail(std::string("the ") + what + " runs past the end of the file at sector " +
                 std::to_string(sector));
        content.append(bytes_, static_cast<std::size_t>(offset), static_cast<std::size_t>(wanted));
        if (content.size() == size)
            break;
    }
    return content;
}

void CompoundFile::readDirectory() {
    const auto sectors = chain(u32(48), fat_, "directory");
    // The entry count is bounded before any entry is parsed. Each sector holds sectorSize_/128
    // entries, which is 4 or 32.
    if (sectors.size() * (sectorSize_ / kDirectoryEntrySize) > limits_.maxDirectoryEntries)
        fail("the directory has more than " + std::to_string(limits_.maxDirectoryEntries) +
             " entries");
    for (const std::uint32_t sector : sectors) {
        const std::uint64_t base = (std::uint64_t(sector) + 1) * sectorSize_;
        for (std::uint32_t i = 0; i < sectorSize_ / kDirectoryEntrySize; ++i) {
            const std::uint64_t at = base + i * kDirectoryEntrySize;
            if (at + kDirectoryEntrySize > bytes_.size())
                fail("the directory runs past the end of the file");
            Entry entry;
            // The length field at offset 64 is capped at 64 bytes, that is 32 UTF-16 units. Zero
            // units are dropped instead of ending the name.
            const std::uint16_t nameBytes = std::min<std::uint16_t>(u16(at + 64), 64);
            std::u16string name;
            for (std::uint16_t c = 0; c + 2 <= nameBytes; c += 2)
                if (const char16_t unit = u16(at + c))
                    name += unit;
            entry.name = automation::toAnsi(name);
            // The type byte sits at offset 66. The links, start sector and size follow at fixed
            // offsets.
            entry.type = static_cast<std::uint8_t>(bytes_[static_cast<std::size_t>(at + 66)]);
            entry.left = u32(at + 68);
            entry.right = u32(at + 72);
            entry.child = u32(at + 76);
            entry.start = u32(at + 116);
            entry.size = u32(at + 120);
            // Version 3 files may leave garbage in the high half of the size.
            if (sectorSize_ == 4096)
                entry.size |= std::uint64_t(u32(at + 124)) << 32;
            entries_.push_back(std::move(entry));
        }
    }
    // Later steps read entries_[0] as the root without checking again.
    if (entries_.empty() || entries_[0].type != kRoot)
        fail("the directory has no root entry");
}

void CompoundFile::readMiniStream() {
    const Entry& root = entries_[0];
    // Bounding the claimed size by the file keeps the chain read from reserving more than the file
    // could supply.
    if (root.size > bytes_.size())
        fail("the mini stream claims " + std::to_string(root.size) + " bytes, more than the file");
    miniStream_ = readChain(root.start, root.size, "mini stream");
    const std::uint32_t miniFatSectors = u32(64);
    // With no mini table, miniFat_ stays empty, so any mini chain with a nonzero size fails at its
    // first sector.
    if (miniFatSectors == 0)
        return;
    const std::string table =
        readChain(u32(60), std::uint64_t(miniFatSectors) * sectorSize_, "mini allocation table");
    // One 512-byte table sector gives 128 mini entries. Trailing bytes short of four are dropped.
    miniFat_.resize(table.size() / 4);
    std::memcpy(miniFat_.data(), table.data(), miniFat_.size() * 4);
}

std::string CompoundFile::readMiniChain(std::uint32_t start, std::uint64_t size) const {
    std::string content;
    if (size == 0)
        return content;
    for (const std::uint32_t sector : chain(start, miniFat_, "mini stream")) {
        // Mini sectors are numbered from the start of miniStream_ with no header offset: mini
        // sector 3 starts at byte 192.
        const std::uint64_t offset = std::uint64_t(sector) * miniSectorSize_;
        const std::uint64_t wanted =
            std::min<std::uint64_t>(miniSectorSize_, size - content.size());
        if (offset + wanted > miniStream_.size())
            fail("a stream points to mini sector " + std::to_string(sector) +
                 ", outside the mini stream");
        content.append(miniStream_, static_cast<std::size_t>(offset),
                       static_cast<std::size_t>(wanted));
        if (content.size() == size)
            return content;
    }
    // Reached only when the chain ends before the stream's size is gathered.
    fail("a stream of " + std::to_string(size) + " bytes has a shorter mini chain");
}

// Walks only the root's child tree through left and right links. Child links of deeper storages
// are not followed, so only streams directly under the root are listed. Left is pushed last and
// popped first, so names come in the order entry, left subtree, right subtree.
void CompoundFile::listRootStreams() {
    // The children of a storage form a tree through their left and right links; a hostile file
    // may link them in a cycle, so every entry is visited at most once.
    std::vector<bool> visited(entries_.size(), false);
    std::vector<std::uint32_t> pending{entries_[0].child};
    while (!pending.empty()) {
        const std::uint32_t id = pending.back();
        pending.pop_back();
        if (id == kNoStream)
            continue;
        if (id >= entries_.size())
            fail("a directory link points to entry " + std::to_string(id) + ", which is missing");
        if (visited[id])
            fail("the directory links loop at entry " + std::to_string(id));
        visited[id] = true;
        const Entry& entry = entries_[id];
        pending.push_back(entry.right);
        pending.push_back(entry.left);
        if (entry.type == kStream) {
            rootStreams_.push_back(id);
            rootStreamNames_.push_back(entry.name);
        }
    }
}

// Names are compared with ASCII case ignored, and the first match in listing order wins.
const CompoundFile::Entry* CompoundFile::findRootStream(std::string_view name) const {
    for (const std::uint32_t id : rootStreams_)
        if (base::equalIgnoringAsciiCase(entries_[id].name, name))
            return &entries_[id];
    return nullptr;
}

bool CompoundFile::hasStream(std::string_view name) const {
    return findRootStream(name) != nullptr;
}

std::string CompoundFile::stream(std::string_view name) const {
    const Entry* entry = findRootStream(name);
    if (!entry)
        fail("it has no stream " + base::quoted(name));
    // Checked before the read, so a claimed size beyond the file fails before any content is
    // gathered.
    if (entry->size > bytes_.size())
        fail("the stream " + base::quoted(name) + " claims more bytes than the file holds");
    // With a cutoff of 4096, a 4095-byte stream comes from the mini stream and a 4096-byte one
    // from regular sectors.
    return entry->size < miniStreamCutoff_ ? readMiniChain(entry->start, entry->size)
                                           : readChain(entry->start, entry->size, "stream");
}

} // namespace office::cfb
