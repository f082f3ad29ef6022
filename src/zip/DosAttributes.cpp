/*
 * Builds a DOS attribute word from a file's status and name, setting flags from permissions and a
 * leading dot.
 */
#include "DosAttributes.h"

#include "ZipRecords.h"

namespace brelune::zip {

namespace fs = std::filesystem;

uint32_t DosAttributesOf(const fs::path& path, const fs::file_status& status) {
  uint32_t attributes = fs::is_directory(status) ? kDosDirectory : kDosArchive;
  // Read-only depends only on the owner's write bit; group and other bits are ignored.
  if ((status.permissions() & fs::perms::owner_write) == fs::perms::none)
    attributes |= kDosReadOnly;
  const std::string name = path.filename().string();
  if (!name.empty() && name[0] == '.')
    attributes |= kDosHidden;
  return attributes;
}

}  // namespace brelune::zip
