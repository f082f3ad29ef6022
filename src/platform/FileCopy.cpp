// One-file copy. The kernel paths avoid moving the data through user space:
// copy_file_range also lets file systems with shared extents (btrfs, xfs,
// NFS 4.2) clone instead of copying. Each fallback is chosen on the first
// call's error, so a file system that lacks one costs one system call.
#include "platform/FileCopy.h"

#include "platform/FaultSeam.h"
#include "platform/TemporaryNames.h"

#include <QFile>

#include <fcntl.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace brelune::platform {
namespace {

// Large enough that a copy makes few system calls, small enough that a
// fallback read/write buffer stays cheap to allocate per file.
constexpr size_t kKernelChunk = size_t(1) << 30;
constexpr size_t kBufferBytes = size_t(1) << 20;

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd = -1) : m_fd(fd) {}
  ~FileDescriptor() {
    if (m_fd >= 0) ::close(m_fd);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return m_fd; }
  // Closes now and reports the error close gives (a delayed write failure).
  bool close() {
    const int fd = m_fd;
    m_fd = -1;
    return ::close(fd) == 0;
  }

 private:
  int m_fd;
};

enum class KernelCopy { Done, Unsupported, Failed };

// Copies until the end of the source. Once the size the source had when it
// was opened has been copied, the call that would find the end is spared
// (most files are copied by a single call): a source that grows afterwards
// is copied as it was then, as one that grows after the end is found.
KernelCopy copyWithCopyFileRange(int in, int out, off_t expectedSize) {
  bool first = true;
  off_t copied = 0;
  for (;;) {
    const ssize_t n = ::copy_file_range(in, nullptr, out, nullptr, kKernelChunk, 0);
    if (n > 0) {
      first = false;
      copied += n;
      if (expectedSize > 0 && copied >= expectedSize) return KernelCopy::Done;
      continue;
    }
    if (n == 0) return KernelCopy::Done;
    if (errno == EINTR) continue;
    if (first && (errno == EXDEV || errno == ENOSYS || errno == EINVAL ||
                  errno == EOPNOTSUPP || errno == EPERM))
      return KernelCopy::Unsupported;
    return KernelCopy::Failed;
  }
}

KernelCopy copyWithSendfile(int in, int out) {
  bool first = true;
  for (;;) {
    const ssize_t n = ::sendfile(out, in, nullptr, kKernelChunk);
    if (n > 0) {
      first = false;
      continue;
    }
    if (n == 0) return KernelCopy::Done;
    if (errno == EINTR) continue;
    if (first && (errno == EINVAL || errno == ENOSYS)) return KernelCopy::Unsupported;
    return KernelCopy::Failed;
  }
}

// The side a failed kernel copy failed on, from its error: running out of
// room or a write error is the destination's; anything else (a source that
// cannot be read, that shrank or vanished) is the source's.
CopyFailure sideOfKernelError() {
  switch (errno) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
    case EROFS:
    case EIO:
      return CopyFailure::Destination;
    default:
      return CopyFailure::Source;
  }
}

CopyFailure copyWithReadWrite(int in, int out) {
  ::posix_fadvise(in, 0, 0, POSIX_FADV_SEQUENTIAL);
  const std::unique_ptr<char[]> buffer(new char[kBufferBytes]);
  for (;;) {
    ssize_t got = ::read(in, buffer.get(), kBufferBytes);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return CopyFailure::Source;
    if (got == 0) return CopyFailure::None;
    const char* p = buffer.get();
    while (got > 0) {
      const ssize_t put = ::write(out, p, static_cast<size_t>(got));
      if (put < 0 && errno == EINTR) continue;
      if (put <= 0) return CopyFailure::Destination;
      p += put;
      got -= put;
    }
  }
}

CopyFailure copyData(int in, int out, off_t expectedSize) {
  switch (copyWithCopyFileRange(in, out, expectedSize)) {
    case KernelCopy::Done: return CopyFailure::None;
    case KernelCopy::Failed: return sideOfKernelError();
    case KernelCopy::Unsupported: break;
  }
  switch (copyWithSendfile(in, out)) {
    case KernelCopy::Done: return CopyFailure::None;
    case KernelCopy::Failed: return sideOfKernelError();
    case KernelCopy::Unsupported: break;
  }
  return copyWithReadWrite(in, out);
}

// The file mode creation mask, read once from /proc (umask() would change
// it while reading it); -1 when it cannot be read. Nothing in this program
// narrows the mask later, so the value read stays true.
int creationMask() {
  static const int mask = [] {
    std::FILE* status = std::fopen("/proc/self/status", "re");
    if (!status) return -1;
    int found = -1;
    char line[256];
    while (found < 0 && std::fgets(line, sizeof line, status)) {
      unsigned value = 0;
      if (std::sscanf(line, "Umask: %o", &value) == 1) found = int(value & 0777);
    }
    std::fclose(status);
    return found;
  }();
  return mask;
}

CopyFailure fail(std::string* error, CopyFailure side, const std::string& what) {
  if (error) *error = what + ": " + std::strerror(errno);
  return side;
}

// A free name in dest's folder for the new content, created empty with
// O_EXCL. Short, so that it fits wherever dest's own name fits.
int openTemporaryBeside(const std::string& dest, std::string& tempName) {
  const std::string folder = dest.substr(0, dest.rfind('/') + 1);
  for (int attempt = 0; attempt < 100; ++attempt) {
    tempName = folder;
    tempName.append(kTemporaryPrefix)
        .append(std::to_string(::getpid()))
        .append("-")
        .append(std::to_string(attempt));
    const int fd = ::open(tempName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

}  // namespace

CopyFailure copyFileBytes(const std::string& source, const std::string& dest, std::string* error) {
  FileDescriptor in(::open(source.c_str(), O_RDONLY | O_CLOEXEC));
  if (in.get() < 0) return fail(error, CopyFailure::Source, "cannot open " + source);
  struct stat sourceStat {};
  if (::fstat(in.get(), &sourceStat) != 0)
    return fail(error, CopyFailure::Source, "cannot read " + source);
  if (!S_ISREG(sourceStat.st_mode)) {
    errno = EINVAL;
    return fail(error, CopyFailure::Source, source + " is not a regular file");
  }
  // A new file is created at once, with the source's permission bits: the
  // usual case, where nothing stands at dest yet, takes no look at dest
  // first, and no change of mode afterwards unless the mask took bits away
  // or the mode has set-id or sticky bits.
  const mode_t mode = sourceStat.st_mode & 07777;
  int outFd = ::open(dest.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode & 0777);
  const int mask = creationMask();
  const bool modeSet = outFd >= 0 && mask >= 0 && (mode & 07000) == 0 && (mode & ~mode_t(mask)) == mode;
  struct stat destStat {};
  const bool replacing = outFd < 0 && errno == EEXIST && ::lstat(dest.c_str(), &destStat) == 0;
  if (replacing && S_ISDIR(destStat.st_mode)) {
    errno = EISDIR;
    return fail(error, CopyFailure::OtherType, "a folder stands at " + dest);
  }
  if (replacing && ::stat(dest.c_str(), &destStat) == 0 && destStat.st_dev == sourceStat.st_dev &&
      destStat.st_ino == sourceStat.st_ino) {
    errno = EINVAL;
    return fail(error, CopyFailure::Destination, "source and destination are the same file");
  }

  // An existing file is replaced only once the new content is complete: the
  // copy goes to a temporary name beside it and is renamed over it, so a
  // failure (a full disk, a read error) leaves the old file as it was.
  std::string targetName = dest;
  if (replacing) outFd = openTemporaryBeside(dest, targetName);
  FileDescriptor out(outFd);
  if (out.get() < 0) return fail(error, CopyFailure::Destination, "cannot create " + dest);

  CopyFailure failure = copyData(in.get(), out.get(), sourceStat.st_size);
  if (failure != CopyFailure::None) fail(error, failure, "cannot copy " + source + " to " + dest);
  if (failure == CopyFailure::None && !modeSet && ::fchmod(out.get(), mode) != 0)
    failure = fail(error, CopyFailure::Destination, "cannot set the mode of " + dest);
  const struct timespec times[2] = {sourceStat.st_atim, sourceStat.st_mtim};
  if (failure == CopyFailure::None && ::futimens(out.get(), times) != 0)
    failure = fail(error, CopyFailure::Destination, "cannot set the time of " + dest);
  if (!out.close() && failure == CopyFailure::None)
    failure = fail(error, CopyFailure::Destination, "cannot finish " + dest);
  if (failure == CopyFailure::None && replacing &&
      (faultBeforeRename(targetName, dest) || ::rename(targetName.c_str(), dest.c_str()) != 0))
    failure = fail(error, CopyFailure::Destination, "cannot replace " + dest);
  if (failure != CopyFailure::None) ::unlink(targetName.c_str());
  return failure;
}

bool copyFile(const QString& source, const QString& dest, QString* error) {
  std::string why;
  const bool ok = copyFileBytes(QFile::encodeName(source).toStdString(),
                                QFile::encodeName(dest).toStdString(), &why) == CopyFailure::None;
  if (!ok && error) *error = QString::fromLocal8Bit(why.c_str());
  return ok;
}

}  // namespace brelune::platform
