// The freedesktop.org Trash: the info file is created first (O_EXCL reserves
// the name), then the item is renamed into files/. An item on another file
// system than the home trash goes to its mount's $topdir/.Trash-$uid, so that
// trashing never copies; only when that cannot be used is it copied home.
#include "platform/Trash.h"

#include "platform/FileSystem.h"
#include "platform/SpecialFolders.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QUrl>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace brelune::platform {
namespace {

struct TrashFolder {
  QString root;         // ends with "/"; holds files/ and info/
  QString pathPrefix;   // removed from the item's path in Path= (topdir trashes)
};

bool makePrivateFolder(const QString& folder) {
  const QByteArray name = QFile::encodeName(folder);
  if (::mkdir(name.constData(), 0700) == 0) return true;
  struct stat folderStat {};
  return errno == EEXIST && ::lstat(name.constData(), &folderStat) == 0 &&
         S_ISDIR(folderStat.st_mode);
}

bool prepare(const TrashFolder& trash) {
  return makePrivateFolder(trash.root) && makePrivateFolder(trash.root + QStringLiteral("files")) &&
         makePrivateFolder(trash.root + QStringLiteral("info"));
}

dev_t deviceOf(const QString& path) {
  struct stat entryStat {};
  if (::lstat(QFile::encodeName(path).constData(), &entryStat) != 0) return dev_t(-1);
  return entryStat.st_dev;
}

// The trashes on the item's own file system, in the order to try them: the
// administrator's shared $topdir/.Trash/$uid when $topdir/.Trash is a real
// sticky folder, then $topdir/.Trash-$uid.
QList<TrashFolder> topdirTrashes(const QString& itemPath) {
  QString top = QStorageInfo(QFileInfo(itemPath).absolutePath()).rootPath();
  if (!top.endsWith(u'/')) top += u'/';
  const QString uid = QString::number(::getuid());
  QList<TrashFolder> trashes;
  struct stat shared {};
  if (::lstat(QFile::encodeName(top + QStringLiteral(".Trash")).constData(), &shared) == 0 &&
      S_ISDIR(shared.st_mode) && (shared.st_mode & S_ISVTX))
    trashes.append({top + QStringLiteral(".Trash/") + uid + u'/', top});
  trashes.append({top + QStringLiteral(".Trash-") + uid + u'/', top});
  return trashes;
}

QString infoText(const QString& storedPath) {
  const QByteArray encoded = QUrl::toPercentEncoding(storedPath, "/");
  return QStringLiteral("[Trash Info]\nPath=") + QString::fromLatin1(encoded) +
         QStringLiteral("\nDeletionDate=") +
         QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + u'\n';
}

// Reserves a free name in the trash by creating its info file. Returns the
// name, or "" when no info file could be written.
QString reserveName(const TrashFolder& trash, const QString& fileName, const QString& info) {
  const QFileInfo parts(fileName);
  const QString base = parts.completeBaseName().isEmpty() ? fileName : parts.completeBaseName();
  const QString suffix = parts.completeBaseName().isEmpty() || parts.suffix().isEmpty()
                             ? QString()
                             : u'.' + parts.suffix();
  const QByteArray content = info.toUtf8();
  for (int n = 1; n < 100000; ++n) {
    const QString name = n == 1 ? fileName : base + u'.' + QString::number(n) + suffix;
    if (QFileInfo::exists(trash.root + QStringLiteral("files/") + name)) continue;
    const QByteArray infoFile =
        QFile::encodeName(trash.root + QStringLiteral("info/") + name + QStringLiteral(".trashinfo"));
    const int fd = ::open(infoFile.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return QString();
    }
    const bool written = ::write(fd, content.constData(), size_t(content.size())) == content.size();
    if (::close(fd) != 0 || !written) {
      ::unlink(infoFile.constData());
      return QString();
    }
    return name;
  }
  return QString();
}

bool trashInto(const TrashFolder& trash, const QString& itemPath, QString* trashedPath) {
  if (!prepare(trash)) return false;
  const QString stored =
      trash.pathPrefix.isEmpty() ? itemPath : itemPath.mid(trash.pathPrefix.size());
  const QString name = reserveName(trash, QFileInfo(itemPath).fileName(), infoText(stored));
  if (name.isEmpty()) return false;
  const QString target = trash.root + QStringLiteral("files/") + name;
  if (!moveEntry(itemPath, target)) {
    QFile::remove(trash.root + QStringLiteral("info/") + name + QStringLiteral(".trashinfo"));
    return false;
  }
  if (trashedPath) *trashedPath = target;
  return true;
}

}  // namespace

QString homeTrashFolder() {
  const QString data = specialFolder(SpecialFolder::Data);
  return data.isEmpty() ? data : data + QStringLiteral("Trash/");
}

bool moveToTrash(const QString& path, QString* trashedPath) {
  QString itemPath = QFileInfo(path).absoluteFilePath();
  while (itemPath.size() > 1 && itemPath.endsWith(u'/')) itemPath.chop(1);
  const QFileInfo item(itemPath);
  if (!item.exists() && !item.isSymLink()) return false;
  if (itemPath == QStringLiteral("/")) return false;

  const QString homeTrash = homeTrashFolder();
  if (homeTrash.isEmpty()) return false;
  const QString data = specialFolder(SpecialFolder::Data);
  if (!QDir().mkpath(data)) return false;
  const TrashFolder home{homeTrash, QString()};
  if (deviceOf(QFileInfo(itemPath).absolutePath()) == deviceOf(data))
    return trashInto(home, itemPath, trashedPath);
  // Another file system: its own trash keeps the move a rename.
  for (const TrashFolder& trash : topdirTrashes(itemPath))
    if (trashInto(trash, itemPath, trashedPath)) return true;
  return trashInto(home, itemPath, trashedPath);
}

}  // namespace brelune::platform
