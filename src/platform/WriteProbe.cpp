// The real write test and its replaceable hook.
#include "platform/WriteProbe.h"

#include <QFile>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace brelune::platform {
namespace {

WriteProbe g_probe;

bool realProbe(const QString& file, const QByteArray& content) {
  // O_EXCL: the probe never replaces a file that is already there.
  const int fd = ::open(QFile::encodeName(file).constData(),
                        O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  qsizetype written = 0;
  while (written < content.size()) {
    const ssize_t n = ::write(fd, content.constData() + written,
                              static_cast<size_t>(content.size() - written));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    written += n;
  }
  const bool closed = ::close(fd) == 0;
  if (written != content.size() || !closed) {
    ::unlink(QFile::encodeName(file).constData());
    return false;
  }
  return true;
}

}  // namespace

bool probeWrite(const QString& file, const QByteArray& content) {
  return g_probe ? g_probe(file, content) : realProbe(file, content);
}

void setWriteProbe(WriteProbe probe) { g_probe = std::move(probe); }

}  // namespace brelune::platform
