#pragma once

// The two file formats' readers, which openWorkbook chooses between by the file's content.

#include "office/cfb/CompoundFile.h"
#include "office/workbook/Workbook.h"

namespace office::workbook {

std::unique_ptr<Workbook> readXlsx(const std::filesystem::path& file, const WorkbookLimits& limits);
std::unique_ptr<Workbook> readXls(const cfb::CompoundFile& compoundFile,
                                  const std::filesystem::path& file, const WorkbookLimits& limits);

// "<file> is protected with a password.", the one text for every encrypted workbook.
[[noreturn]] void refuseEncrypted(const std::filesystem::path& file);

} // namespace office::workbook
