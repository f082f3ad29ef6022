// What kind of storage holds a folder: a fixed local disk, a removable or
// optical drive, a network share, or memory. Decided from QStorageInfo (the
// mount and its file-system type) and /sys/block (removable flag, device
// kind). Tests replace the source through setDriveTypeSource().
#pragma once

#include <QString>

#include <functional>

namespace brelune::platform {

enum class DriveType { Unknown, Fixed, Removable, Optical, Network, Ram };

struct DriveInfo {
  DriveType type = DriveType::Unknown;
  QString mountRoot;    // the mount point holding the folder, ending in "/"
  QString networkHost;  // for Network: the server named by the mount source
};

// The drive of an existing path; type Unknown when the path does not exist.
DriveInfo driveInfo(const QString& path);

// True when the folder is the root of a mounted file system ("/" included).
// Cheap (two stat calls): it runs for every file operation's undo decision.
// Follows the replacement source when one is set.
bool isMountRoot(const QString& folder);

// A replacement for driveInfo() and isMountRoot() (nullptr restores the real
// ones). Test seam.
using DriveInfoSource = std::function<DriveInfo(const QString& path)>;
void setDriveInfoSource(DriveInfoSource source);

}  // namespace brelune::platform
