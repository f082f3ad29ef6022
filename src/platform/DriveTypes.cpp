// Drive types from the mount table (QStorageInfo) and the block-device
// attributes the kernel publishes in /sys/class/block.
#include "platform/DriveTypes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include <sys/stat.h>

namespace brelune::platform {
namespace {

// Empty by default; once set, it answers both driveInfo() and isMountRoot().
DriveInfoSource g_source;

bool isNetworkFileSystem(const QByteArray& type) {
  // Matched exactly against the mount table's type string, so FUSE file systems count only under
  // the full "fuse." names listed here.
  static const QByteArrayList network = {"nfs", "nfs4", "cifs", "smb3", "smbfs", "sshfs",
                                         "fuse.sshfs", "9p", "ceph", "glusterfs",
                                         "fuse.glusterfs", "afs", "davfs", "fuse.davfs2",
                                         "ncpfs", "fuse.rclone", "fuse.s3fs", "lustre"};
  return network.contains(type);
}

// The server of a network mount source: "host:/export", "user@host:path",
// "//host/share".
QString serverOf(const QString& device) {
  // "//srv/share" gives "srv", "//srv" gives "srv" (left(-1) keeps the whole rest), "me@srv:/x"
  // gives "srv", and "/dev/sda1" gives an empty string.
  QString source = device;
  if (source.startsWith(QStringLiteral("//"))) {
    source = source.mid(2);
    return source.left(source.indexOf(u'/'));
  }
  const qsizetype colon = source.indexOf(u':');
  if (colon < 0) return QString();
  source.truncate(colon);
  const qsizetype at = source.lastIndexOf(u'@');
  return at >= 0 ? source.mid(at + 1) : source;
}

// Empty when the file cannot be opened; trimming drops the trailing newline so that the value
// compares equal to "1".
QByteArray readAttribute(const QString& file) {
  QFile in(file);
  if (!in.open(QIODevice::ReadOnly)) return QByteArray();
  return in.readAll().trimmed();
}

// Removable or optical from /sys/class/block/<device>; a partition takes the
// flags of its disk.
DriveType blockDeviceType(const QString& device) {
  // Resolves links such as by-label names to the real device; a source that does not resolve into
  // /dev/ counts as a fixed disk.
  const QString resolved = QFileInfo(device).canonicalFilePath();
  if (!resolved.startsWith(QStringLiteral("/dev/"))) return DriveType::Fixed;
  const QString name = QFileInfo(resolved).fileName();
  // Names starting "sr" are taken as optical without looking in /sys.
  if (name.startsWith(QStringLiteral("sr"))) return DriveType::Optical;
  QString sysFolder = QFileInfo(QStringLiteral("/sys/class/block/") + name).canonicalFilePath();
  if (sysFolder.isEmpty()) return DriveType::Fixed;
  // A partition's folder holds a "partition" file; its parent folder is the whole disk, and the
  // disk's removable flag is the one read.
  if (QFileInfo::exists(sysFolder + QStringLiteral("/partition")))
    sysFolder = QFileInfo(sysFolder).absolutePath();
  return readAttribute(sysFolder + QStringLiteral("/removable")) == "1" ? DriveType::Removable
                                                                       : DriveType::Fixed;
}

// Leaves type Unknown and mountRoot empty when the path is missing or QStorageInfo finds no mount.
// Checks run in order: network, memory, optical file system, then the block device.
DriveInfo realDriveInfo(const QString& path) {
  DriveInfo info;
  if (!QFileInfo::exists(path)) return info;
  const QStorageInfo storage(path);
  if (!storage.isValid()) return info;
  info.mountRoot = storage.rootPath();
  // "/" stays "/" and "/mnt/usb" becomes "/mnt/usb/", the form isMountRoot() compares against.
  if (!info.mountRoot.endsWith(u'/')) info.mountRoot += u'/';
  const QByteArray type = storage.fileSystemType();
  const QString device = QString::fromLocal8Bit(storage.device());
  if (isNetworkFileSystem(type)) {
    info.type = DriveType::Network;
    info.networkHost = serverOf(device);
  } else if (type == "tmpfs" || type == "ramfs") {
    info.type = DriveType::Ram;
  } else if (type == "iso9660" || type == "udf") {
    info.type = DriveType::Optical;
  } else {
    info.type = blockDeviceType(device);
  }
  return info;
}

}  // namespace

DriveInfo driveInfo(const QString& path) {
  return g_source ? g_source(path) : realDriveInfo(path);
}

bool isMountRoot(const QString& folder) {
  QString path = folder;
  // The slash is added before either test, so "/mnt/usb" and "/mnt/usb/" give the same answer.
  if (!path.endsWith(u'/')) path += u'/';
  if (g_source) return g_source(path).mountRoot == path;
  // stat follows links; if either the folder or its ".." cannot be read, the answer is false.
  struct stat self {}, parent {};
  if (::stat(QFile::encodeName(path).constData(), &self) != 0 ||
      ::stat(QFile::encodeName(path + QStringLiteral("..")).constData(), &parent) != 0)
    return false;
  // Another device above, or its own parent (the root of the tree).
  return self.st_dev != parent.st_dev || self.st_ino == parent.st_ino;
}

// An empty source brings the real checks back.
void setDriveInfoSource(DriveInfoSource source) { g_source = std::move(source); }

}  // namespace brelune::platform
