// Files being extracted, named only when complete.
#include "ExtractedFile.h"

#include "TemporaryNames.h"
#include "ZipExceptions.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace brelune::zip {

namespace {

// An unnamed file is given its name through its /proc/self/fd link (linkat
// with AT_EMPTY_PATH would need a capability a user does not have).
bool procFdAvailable() {
  static const bool available = ::access("/proc/self/fd", X_OK) == 0;
  return available;
}

int openUnnamed(const std::string& folder) {
#ifdef O_TMPFILE
  if (!procFdAvailable()) return -1;
  return ::open(folder.empty() ? "." : folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
#else
  (void)folder;
  errno = EOPNOTSUPP;
  return -1;
#endif
}

// The errors by which a kernel or a file system says it has no unnamed files.
bool unnamedUnsupported(int error) {
  return error == EOPNOTSUPP || error == EISDIR || error == EINVAL || error == ENOENT;
}

}  // namespace

ExtractedFile::ExtractedFile(const std::string& folder) : m_folder(folder) {
  m_fd = openUnnamed(folder);
  if (m_fd >= 0) return;
  if (procFdAvailable() && !unnamedUnsupported(errno)) throw EFOpenError(folder);
  // ENOENT above may also mean a missing folder: the named file says which.
  m_temporaryPath = MakeUnderTemporaryName(folder, [this](const std::string& path) {
    m_fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    return m_fd >= 0;
  });
  if (m_temporaryPath.empty()) throw EFOpenError(folder);
}

ExtractedFile::~ExtractedFile() { discard(); }

void ExtractedFile::discard() {
  if (m_fd >= 0) ::close(m_fd);
  m_fd = -1;
  if (!m_temporaryPath.empty()) ::unlink(m_temporaryPath.c_str());
  m_temporaryPath.clear();
}

bool ExtractedFile::Write(const void* data, size_t size) {
  const auto* at = static_cast<const char*>(data);
  while (size != 0) {
    const ssize_t put = ::write(m_fd, at, size);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    at += put;
    size -= static_cast<size_t>(put);
  }
  return true;
}

bool ExtractedFile::Sync() { return ::fsync(m_fd) == 0; }

void ExtractedFile::SetModificationTime(std::time_t time) {
  const timespec times[2] = {{0, UTIME_OMIT}, {time, 0}};
  ::futimens(m_fd, times);
}

void ExtractedFile::SetMode(mode_t mode) { ::fchmod(m_fd, mode); }

int ExtractedFile::Mode() const {
  struct stat st {};
  return ::fstat(m_fd, &st) == 0 ? static_cast<int>(st.st_mode & 07777) : -1;
}

void ExtractedFile::RemoveWritePermissions() {
  struct stat st {};
  if (::fstat(m_fd, &st) == 0) ::fchmod(m_fd, st.st_mode & 07555);
}

bool ExtractedFile::linkUnnamedTo(const std::string& path) const {
  char link[64];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", m_fd);
  return ::linkat(AT_FDCWD, link, AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0;
}

bool ExtractedFile::Publish(const std::string& target) {
  if (m_temporaryPath.empty()) {
    // The common case, a new name, takes one call; a name that is taken
    // is replaced through a temporary name and a rename.
    if (linkUnnamedTo(target)) {
      discard();
      return true;
    }
    if (errno != EEXIST) {
      discard();
      return false;
    }
    m_temporaryPath = MakeUnderTemporaryName(
        m_folder, [this](const std::string& path) { return linkUnnamedTo(path); });
    if (m_temporaryPath.empty()) {
      discard();
      return false;
    }
  }
  const bool closed = ::close(m_fd) == 0;
  m_fd = -1;
  const bool renamed = closed && ::rename(m_temporaryPath.c_str(), target.c_str()) == 0;
  if (renamed) m_temporaryPath.clear();
  discard();
  return renamed;
}

}  // namespace brelune::zip
