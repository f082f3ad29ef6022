/*
 * Sync helpers and whole-file replacement over POSIX descriptors. Each sync function asks the
 * fault seam first, then opens the path with O_CLOEXEC, runs fsync or syncfs and closes it.
 * replaceFileContent writes a temporary file beside the target, sets its mode, fsyncs it, renames
 * it over the path and then syncs the folder so that the new name lasts.
 */
#include "platform/Durability.h"

#include "platform/FaultSeam.h"
#include "platform/TemporaryNames.h"

#include <sys/stat.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace brelune::platform {
namespace {

// An injected fault is reported before anything is opened; close always runs, and its failure
// counts as much as the sync's.
template <typename Sync>
bool withDescriptor(const std::string& path, int flags, SyncKind kind, Sync sync) {
  if (faultBeforeSync(kind, path)) return false;
  const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = sync(fd) == 0;
  return ::close(fd) == 0 && ok;
}

}  // namespace

bool syncFile(const std::string& path) {
  return withDescriptor(path, O_RDONLY, SyncKind::File, ::fsync);
}

bool syncFolder(const std::string& folder) {
  // An empty folder means the current directory.
  return withDescriptor(folder.empty() ? std::string(".") : folder, O_RDONLY | O_DIRECTORY,
                        SyncKind::Folder, ::fsync);
}

bool syncFileSystem(const std::string& path) {
  return withDescriptor(path, O_RDONLY, SyncKind::FileSystem, ::syncfs);
}

bool replaceFileContent(const std::string& path, const char* data, std::size_t size) {
  const std::size_t slash = path.rfind('/');
  // The folder keeps its trailing slash: "a/b.txt" gives folder "a/" and name "b.txt", while
  // "b.txt" gives folder "" and name "b.txt".
  const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  const std::string name = path.substr(folder.size());
  struct stat existing {};
  const mode_t mode = ::stat(path.c_str(), &existing) == 0 ? existing.st_mode & 07777 : 0666;
  std::string temp;
  int fd = -1;
  // Up to 100 names that differ only in the attempt number; only EEXIST moves on to the next one,
  // and any other open error fails at once.
  for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
    temp = folder + std::string(kTemporaryPrefix) + std::to_string(::getpid()) + "-" +
           std::to_string(attempt) + "-" + name;
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0 && errno != EEXIST) return false;
  }
  if (fd < 0) return false;
  bool ok = true;
  for (std::size_t done = 0; ok && done < size;) {
    const ssize_t put = ::write(fd, data + done, size - done);
    // EINTR is retried; a write that returns 0 ends the loop as a failure.
    if (put < 0 && errno == EINTR) continue;
    ok = put > 0;
    if (ok) done += std::size_t(put);
  }
  // The umask applies to a new file as it would to any file we create.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  // An existing file keeps its mode; a new one gets 0666 minus the mask, e.g. 0666 with mask 022
  // gives 0644.
  ok = ok && ::fchmod(fd, existing.st_mode ? mode : mode & ~mask) == 0;
  ok = ok && !faultBeforeSync(SyncKind::File, temp) && ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  ok = ok && !faultBeforeRename(temp, path) && ::rename(temp.c_str(), path.c_str()) == 0;
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  // The result is the folder sync's: the rename has been done, but it is not yet known to last.
  return syncFolder(folder.empty() ? std::string(".") : folder);
}

}  // namespace brelune::platform
