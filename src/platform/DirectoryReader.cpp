// The folder listing behind the file scanner: readdir with the entry type the
// file system gives, falling back to one stat only for links and for file
// systems that do not report types.
#include "DirectoryReader.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cstring>
#include <optional>

namespace brelune::platform {
namespace {

// Kind of the entry, following a link; no value for entries that are not
// reported.
std::optional<EntryKind> classifyByStat(int folderFd, const char* name) {
  struct stat target {};
  if (fstatat(folderFd, name, &target, 0) == 0) {
    if (S_ISREG(target.st_mode)) return EntryKind::File;
    if (S_ISDIR(target.st_mode)) {
      struct stat self {};
      // A link to a folder is never followed, so it is not reported at all.
      if (fstatat(folderFd, name, &self, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(self.st_mode))
        return std::nullopt;
      return EntryKind::Folder;
    }
    return std::nullopt;
  }
  struct stat self {};
  if (fstatat(folderFd, name, &self, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(self.st_mode))
    return EntryKind::DanglingLink;
  return std::nullopt;
}

}  // namespace

bool DirectoryReader::read(const std::string& folder) {
  m_entries.clear();
  m_names.clear();
  DIR* dir = opendir(folder.c_str());
  if (!dir) return false;
  const int fd = dirfd(dir);
  while (const dirent* item = readdir(dir)) {
    const char* name = item->d_name;
    if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0))) continue;
    std::optional<EntryKind> kind;
    switch (item->d_type) {
      case DT_REG: kind = EntryKind::File; break;
      case DT_DIR: kind = EntryKind::Folder; break;
      case DT_LNK:
      case DT_UNKNOWN: kind = classifyByStat(fd, name); break;
      default: kind = std::nullopt; break;
    }
    if (!kind) continue;
    const std::size_t length = std::strlen(name);
    m_entries.push_back({static_cast<std::uint32_t>(m_names.size()),
                         static_cast<std::uint32_t>(length),
                         *kind});
    m_names.append(name, length);
  }
  closedir(dir);
  return true;
}

}  // namespace brelune::platform
