// The DOS attribute byte the zip writer stores for a file or a folder on a
// file system without DOS attributes: read-only when the owner cannot
// write, hidden when the name starts with ".", directory for a folder, and
// archive for every file (nothing here ever clears it).
#pragma once

#include <cstdint>
#include <filesystem>

namespace brelune::zip {

uint32_t DosAttributesOf(const std::filesystem::path& path, const std::filesystem::file_status& status);

}  // namespace brelune::zip
