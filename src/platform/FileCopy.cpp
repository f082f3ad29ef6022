// One-file copy. The kernel paths avoid moving the data through user space:
// copy_file_range also lets file systems with shared extents (btrfs, xfs,
// NFS 4.2) clone instead of copying. Each fallback is chosen on the first
// call's error, so a file system that lacks one costs one system call.
#include "platform/FileCopy.h"

#include <QFile>

#include <fcntl.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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

KernelCopy copyWithCopyFileRange(int in, int out) {
  bool first = true;
  for (;;) {
    const ssize_t n = ::copy_file_range(in, nullptr, out, nullptr, kKernelChunk, 0);
    if (n > 0) {
      first = false;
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

bool copyWithReadWrite(int in, int out) {
  ::posix_fadvise(in, 0, 0, POSIX_FADV_SEQUENTIAL);
  const std::unique_ptr<char[]> buffer(new char[kBufferBytes]);
  for (;;) {
    ssize_t got = ::read(in, buffer.get(), kBufferBytes);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) return true;
    const char* p = buffer.get();
    while (got > 0) {
      const ssize_t put = ::write(out, p, static_cast<size_t>(got));
      if (put < 0 && errno == EINTR) continue;
      if (put <= 0) return false;
      p += put;
      got -= put;
    }
  }
}

bool copyData(int in, int out) {
  switch (copyWithCopyFileRange(in, out)) {
    case KernelCopy::Done: return true;
    case KernelCopy::Failed: return false;
    case KernelCopy::Unsupported: break;
  }
  switch (copyWithSendfile(in, out)) {
    case KernelCopy::Done: return true;
    case KernelCopy::Failed: return false;
    case KernelCopy::Unsupported: break;
  }
  return copyWithReadWrite(in, out);
}

bool fail(QString* error, const QString& what) {
  if (error) *error = what + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
  return false;
}

// A free name in dest's folder for the new content, created empty with
// O_EXCL. Short, so that it fits wherever dest's own name fits.
int openTemporaryBeside(const QByteArray& dest, QByteArray& tempName) {
  const QByteArray folder = dest.left(dest.lastIndexOf('/') + 1);
  for (int attempt = 0; attempt < 100; ++attempt) {
    tempName = folder + ".brelune-" + QByteArray::number(::getpid()) + '-' +
               QByteArray::number(attempt) + ".part";
    const int fd = ::open(tempName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// The copy on the names' bytes, so that a name that is not valid UTF-8 is
// kept; source and dest are only for the error texts.
bool copyFileNamed(const QByteArray& sourceName, const QByteArray& destName, QString* error) {
  const QString source = QFile::decodeName(sourceName);
  const QString dest = QFile::decodeName(destName);

  FileDescriptor in(::open(sourceName.constData(), O_RDONLY | O_CLOEXEC));
  if (in.get() < 0) return fail(error, QStringLiteral("cannot open ") + source);
  struct stat sourceStat {};
  if (::fstat(in.get(), &sourceStat) != 0) return fail(error, QStringLiteral("cannot read ") + source);
  if (!S_ISREG(sourceStat.st_mode)) {
    errno = EINVAL;
    return fail(error, source + QStringLiteral(" is not a regular file"));
  }
  struct stat destStat {};
  const bool replacing = ::lstat(destName.constData(), &destStat) == 0;
  if (replacing && ::stat(destName.constData(), &destStat) == 0 &&
      destStat.st_dev == sourceStat.st_dev && destStat.st_ino == sourceStat.st_ino) {
    errno = EINVAL;
    return fail(error, QStringLiteral("source and destination are the same file"));
  }

  // An existing file is replaced only once the new content is complete: the
  // copy goes to a temporary name beside it and is renamed over it, so a
  // failure (a full disk, a read error) leaves the old file as it was.
  QByteArray targetName = destName;
  const int outFd = replacing ? openTemporaryBeside(destName, targetName)
                              : ::open(destName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  FileDescriptor out(outFd);
  if (out.get() < 0) return fail(error, QStringLiteral("cannot create ") + dest);

  bool ok = copyData(in.get(), out.get());
  if (!ok) fail(error, QStringLiteral("cannot copy to ") + dest);
  if (ok && ::fchmod(out.get(), sourceStat.st_mode & 07777) != 0)
    ok = fail(error, QStringLiteral("cannot set the mode of ") + dest);
  const struct timespec times[2] = {sourceStat.st_atim, sourceStat.st_mtim};
  if (ok && ::futimens(out.get(), times) != 0)
    ok = fail(error, QStringLiteral("cannot set the time of ") + dest);
  if (!out.close() && ok) ok = fail(error, QStringLiteral("cannot finish ") + dest);
  if (ok && replacing && ::rename(targetName.constData(), destName.constData()) != 0)
    ok = fail(error, QStringLiteral("cannot replace ") + dest);
  if (!ok) ::unlink(targetName.constData());
  return ok;
}

}  // namespace

bool copyFile(const QString& source, const QString& dest, QString* error) {
  return copyFileNamed(QFile::encodeName(source), QFile::encodeName(dest), error);
}

bool copyFile(const std::string& source, const std::string& dest, QString* error) {
  return copyFileNamed(QByteArray(source.data(), qsizetype(source.size())),
                       QByteArray(dest.data(), qsizetype(dest.size())), error);
}

}  // namespace brelune::platform
