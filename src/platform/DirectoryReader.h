// Lists one folder quickly: the names and kinds of its entries, in the order
// the file system returns them, into storage that is reused from call to
// call so that a walk over many folders does not allocate per entry.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace brelune::platform {

enum class EntryKind : std::uint8_t {
  File,        // a regular file, or a link to one
  Folder,      // a real folder (a link to a folder is never reported)
  DanglingLink // a link whose target is missing: reported as a file that cannot be read
};

class DirectoryReader {
 public:
  struct Entry {
    std::uint32_t nameOffset;
    std::uint32_t nameLength;
    EntryKind kind;
  };

  // Reads the folder whose path (with or without a trailing "/") is given.
  // Returns false and leaves no entries when it cannot be listed. "." and
  // "..", links to folders and special files (pipes, sockets, devices) are
  // left out: reading a pipe would block the backup.
  bool read(const std::string& folder);

  const std::vector<Entry>& entries() const { return m_entries; }
  std::string_view name(const Entry& entry) const {
    return {m_names.data() + entry.nameOffset, entry.nameLength};
  }

 private:
  std::vector<Entry> m_entries;
  std::string m_names;
};

}  // namespace brelune::platform
