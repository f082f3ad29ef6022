// The fast copy of one file: copy_file_range (the kernel copies, reflinks on
// file systems that share blocks), else sendfile, else a read/write loop with
// a large buffer. Keeps the mode bits and the modification time.
#pragma once

#include <QString>

#include <string>

namespace brelune::platform {

// Copies `source` (a regular file, or a link to one) to `dest`. An existing
// dest (a file or a link) is replaced only when the new content is complete:
// it is written under a temporary name beside dest and renamed over it, so a
// failure leaves the old file untouched. On failure nothing new stays behind
// and *error (when given) says why. False on failure.
bool copyFile(const QString& source, const QString& dest, QString* error = nullptr);
// The same on paths given as their bytes: names below a user's folder that
// are not valid UTF-8 are copied as they are.
bool copyFile(const std::string& source, const std::string& dest, QString* error = nullptr);

}  // namespace brelune::platform
