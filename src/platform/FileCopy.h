// The fast copy of one file: copy_file_range (the kernel copies, reflinks on
// file systems that share blocks), else sendfile, else a read/write loop with
// a large buffer. Keeps the mode bits and the modification time.
#pragma once

#include <QString>

namespace brelune::platform {

// Copies `source` (a regular file, or a link to one) to `dest`, replacing an
// existing dest file. The copy is written in place; on failure the partial
// dest is removed and *error (when given) says why. False on failure.
bool copyFile(const QString& source, const QString& dest, QString* error = nullptr);

}  // namespace brelune::platform
