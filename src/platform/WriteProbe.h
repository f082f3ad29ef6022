// The write test used to decide whether a folder can receive files: a small
// file is written and read back for its size. Tests replace it to simulate
// folders that refuse writes (they run as root, where nothing is refused).
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

namespace brelune::platform {

// Writes `content` to `file` (created new, never replacing an existing file)
// and closes it. True when every byte was written. The caller removes it.
bool probeWrite(const QString& file, const QByteArray& content);

// A replacement for probeWrite() (nullptr restores the real one). Test seam.
using WriteProbe = std::function<bool(const QString& file, const QByteArray& content)>;
void setWriteProbe(WriteProbe probe);

}  // namespace brelune::platform
