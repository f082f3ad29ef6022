/*
 * Wraps the file system's files for the packer: OpenPackedFile opens a path read-only, checks on
 * that same descriptor that it is a regular file, and hands it to a SystemFile that records size
 * and modification time at that moment. readAt goes through pread, which takes its offset on each
 * call and leaves the descriptor's file position alone, so threads reading different ranges of one
 * file need no lock.
 */
#include "PackedFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

#include "ZipExceptions.h"

namespace brelune::zip {

namespace {

class SystemFile final : public PackedFile {
 public:
  SystemFile(std::string path, int descriptor, const struct stat& status)
      : m_path(std::move(path)), m_descriptor(descriptor), m_size(status.st_size), m_modified(status.st_mtime) {}
  ~SystemFile() override { ::close(m_descriptor); }
  SystemFile(const SystemFile&) = delete;
  SystemFile& operator=(const SystemFile&) = delete;

  int64_t size() const override { return m_size; }
  std::time_t modified() const override { return m_modified; }

  // pread may return fewer bytes than asked, so it loops: EINTR retries, and a zero return means
  // end of file, the only case that yields a short count.
  size_t readAt(uint8_t* buffer, size_t count, int64_t offset) override {
    size_t done = 0;
    while (done < count) {
      const ssize_t got = ::pread(m_descriptor, buffer + done, count - done, static_cast<off_t>(offset + done));
      if (got < 0 && errno == EINTR)
        continue;
      if (got < 0)
        throw EFReadError(m_path);
      if (got == 0)
        break;
      done += static_cast<size_t>(got);
    }
    return done;
  }

 private:
  std::string m_path;
  int m_descriptor;
  int64_t m_size;
  std::time_t m_modified;
};

}  // namespace

std::unique_ptr<PackedFile> OpenPackedFile(const std::string& path) {
  // Without O_NONBLOCK, opening a pipe would wait for a writer.
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (descriptor < 0)
    return nullptr;
  // Checking the open descriptor, not the path, means the file checked is the one later read.
  struct stat status {};
  if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(descriptor);
    return nullptr;
  }
  return std::make_unique<SystemFile>(path, descriptor, status);
}

}  // namespace brelune::zip
