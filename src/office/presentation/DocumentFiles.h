#pragma once

// The files behind a presentation document: telling packages from legacy binary and encrypted
// files, converting legacy .ppt through LibreOffice, and the scratch folder that holds the
// converted or blank package the document reads from while it is open.

#include "base/TemporaryFolder.h"

#include <filesystem>
#include <memory>

namespace office {

// The folder that holds the package a document reads from when that is not the user's file.
std::unique_ptr<base::TemporaryFolder> newScratchFolder();

enum class PresentationFileKind {
    Package,      // a zip: .pptx, .pptm, or anything else for the package reader to judge
    LegacyBinary, // a compound file of the binary format (.ppt)
    Encrypted,    // a compound file holding an encrypted package
};

// What a file is, by its content. A PresentationError when it cannot be read.
PresentationFileKind presentationFileKind(const std::filesystem::path& file);

// True when saving to `file` means writing the legacy binary format (".ppt", any case).
bool isLegacyTarget(const std::filesystem::path& file);

// Converts a legacy file to a package in `scratch` and returns the package's path. Raises the
// converter's ConversionError (which says what to install when LibreOffice is missing).
std::filesystem::path convertLegacyToPackage(const std::filesystem::path& legacy,
                                             const base::TemporaryFolder& scratch);

// Converts a saved package to a legacy file at `target`, replacing it only on success.
void convertPackageToLegacy(const std::filesystem::path& package,
                            const std::filesystem::path& target);

// Writes the blank presentation of the resources into `scratch` and returns its path.
std::filesystem::path writeBlankPresentation(const base::TemporaryFolder& scratch);

} // namespace office
