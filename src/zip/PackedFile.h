// A file being packed into an archive, as the zip writer's worker threads
// read it: opened once, its size and time taken when opened, read at given
// offsets (several threads may read one file, never the same bytes at once).
#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <string>

namespace brelune::zip {

class PackedFile {
 public:
  virtual ~PackedFile() = default;
  // The size when opened: a file that grows is packed up to there.
  virtual int64_t size() const = 0;
  virtual std::time_t modified() const = 0;
  // Reads up to count bytes at offset; fewer only at the end of the file.
  // Throws EFReadError when the system cannot read it: the file's data is
  // then not all there, which must never pass for a shorter file.
  virtual size_t readAt(uint8_t* buffer, size_t count, int64_t offset) = 0;
};

// Opens a file for packing; nullptr when it cannot be opened or is not a
// regular file. May be called on any thread.
using PackedFileOpener = std::function<std::unique_ptr<PackedFile>(const std::string& path)>;

// The file system's files. Opening never waits on a pipe or a device.
std::unique_ptr<PackedFile> OpenPackedFile(const std::string& path);

}  // namespace brelune::zip
