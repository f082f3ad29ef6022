// The fast copy of one file: copy_file_range (the kernel copies, reflinks on
// file systems that share blocks), else sendfile, else a read/write loop with
// a large buffer. Keeps the mode bits and the modification time.
#pragma once

#include <QString>

#include <string>

namespace brelune::platform {

// Which side a failed copy failed on: reading the source (the file is left
// out of a backup), writing the destination (no room, an I/O error, a name
// that cannot be created: the backup as a whole fails), or a folder standing
// where the file should go (never replaced).
enum class CopyFailure { None, Source, Destination, OtherType };

// The copy below on paths given as bytes: names that are not valid UTF-8
// are copied as they are.
CopyFailure copyFileBytes(const std::string& source, const std::string& dest,
                          std::string* error = nullptr);

// Copies `source` (a regular file, or a link to one) to `dest`. An existing
// dest (a file or a link) is replaced only when the new content is complete:
// it is written under a temporary name beside dest and renamed over it, so a
// failure leaves the old file untouched. On failure nothing new stays behind
// and *error (when given) says why. False on failure.
bool copyFile(const QString& source, const QString& dest, QString* error = nullptr);

}  // namespace brelune::platform
