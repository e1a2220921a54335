/*
 * Classifies a presentation file by its leading bytes as a zip package, a legacy binary compound
 * file or a compound file that wraps an encrypted package. It also moves files between the legacy
 * and package formats through the soffice converter, with one time limit for both directions. The
 * legacy-to-package conversion and the blank presentation are written into a scratch folder that
 * the caller keeps for as long as the document reads from it.
 */
#include "office/presentation/DocumentFiles.h"

#include "base/AsciiCase.h"
#include "office/convert/SofficeConverter.h"
#include "office/opc/ZipWriter.h"
#include "office/presentation/PresentationError.h"
#include "office/resources/BlankPresentation.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace office {
namespace {

namespace fs = std::filesystem;
using namespace std::string_view_literals;

// Compared byte for byte with the head of the file. A head that differs, including one shorter
// than the signature, makes the file count as a package, which the package reader then judges.
constexpr std::string_view kCompoundFileSignature = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"sv;
// The stream of an encrypted package, as its name is written in the compound file's directory.
constexpr std::string_view kEncryptedPackageStream =
    "E\0n\0c\0r\0y\0p\0t\0e\0d\0P\0a\0c\0k\0a\0g\0e\0"sv;
// Passed to every soffice conversion in either direction.
constexpr std::chrono::seconds kConversionTimeLimit{180};

} // namespace

std::unique_ptr<base::TemporaryFolder> newScratchFolder() {
    return std::make_unique<base::TemporaryFolder>("presentation");
}

PresentationFileKind presentationFileKind(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw PresentationError("Cannot open the file " + file.string() + ": " +
                                std::strerror(errno));
    std::string head(kCompoundFileSignature.size(), '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    if (head != kCompoundFileSignature)
        return PresentationFileKind::Package;
    // The directory of a compound file may lie anywhere in it, so the whole file is searched.
    in.seekg(0);
    // The stream name is looked for as raw bytes anywhere in the file, without parsing the
    // directory.
    const std::string content{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return content.find(kEncryptedPackageStream) != std::string::npos
               ? PresentationFileKind::Encrypted
               : PresentationFileKind::LegacyBinary;
}

bool isLegacyTarget(const fs::path& file) {
    return base::equalIgnoringAsciiCase(file.extension().string(), ".ppt");
}

fs::path convertLegacyToPackage(const fs::path& legacy, const base::TemporaryFolder& scratch) {
    return convertWithSoffice(legacy, "pptx", scratch.path(), kConversionTimeLimit);
}

void convertPackageToLegacy(const fs::path& package, const fs::path& target) {
    // A bare target such as "deck.ppt" is converted into the current directory.
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const fs::path written = convertWithSoffice(package, "ppt", folder, kConversionTimeLimit);
    // When the path the converter reports writing is not the target, the output is moved onto the
    // target, and a failed move is reported as a PresentationError.
    if (written != folder / target.filename()) {
        std::error_code error;
        fs::rename(written, target, error);
        if (error)
            throw PresentationError("Cannot write " + target.string() + ": " + error.message());
    }
}

fs::path writeBlankPresentation(const base::TemporaryFolder& scratch) {
    const fs::path file = scratch.path() / "blank.pptx";
    // Each embedded part is added under its part name, and commit finishes the zip before its path
    // is returned.
    opc::ZipWriter writer(file);
    for (const EmbeddedPart& part : blankPresentationParts())
        writer.add(part.name, part.bytes);
    writer.commit();
    return file;
}

} // namespace office
