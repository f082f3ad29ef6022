/*
 * Classifies how an option's folder and its destination meet by comparing their resolved paths. It
 * then turns that class into the entries a FileSelection walk leaves out. skipOwnBackups takes
 * folderOverlap's result as its last argument.
 */
#include "BackupOverlap.h"

#include "BackupNames.h"

#include "common/PathTools.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace brelune::backup {
namespace {

// The folder as the file system resolves it, "/"-ended; the cleaned text
// when it does not exist.
QString resolved(const QString& folder) {
  const QString canonical = QFileInfo(folder).canonicalFilePath();
  // Both results end with "/", so the startsWith tests below match whole folder names: "/a/bc/"
  // does not start with "/a/b/".
  return AddBackslash(canonical.isEmpty() ? QDir::cleanPath(folder) : canonical);
}

QString firstName(const QString& relative) { return relative.section(u'/', 0, 0); }

}  // namespace

FolderOverlap folderOverlap(const QString& dir, const QString& dest, const QString& nom) {
  const QString folder = resolved(dir);
  const QString destination = resolved(dest);
  // Equality is tested first, because equal paths would also pass both startsWith tests.
  if (folder == destination) return FolderOverlap::DestinationIsFolder;
  if (folder.startsWith(destination)) {
    // Only the first name below the destination is checked, so a folder lying anywhere inside one
    // of the option's backups is caught too.
    const QByteArray first = firstName(folder.mid(destination.size())).toUtf8();
    const QByteArray name = nom.toUtf8();
    if (isOwnBackupName({first.constData(), std::size_t(first.size())},
                        {name.constData(), std::size_t(name.size())}))
      return FolderOverlap::FolderInsideBackup;
  }
  if (destination.startsWith(folder)) return FolderOverlap::DestinationInsideFolder;
  return FolderOverlap::None;
}

void skipOwnBackups(FileSelection& selection, const QString& dir, const QString& dest,
                    const QString& nom, FolderOverlap overlap) {
  const std::string walked = QFile::encodeName(AddBackslash(dir)).toStdString();
  if (overlap == FolderOverlap::DestinationIsFolder) {
    selection.skipEntries(walked, [name = nom.toStdString()](std::string_view entry) {
      return isOwnBackupName(entry, name);
    });
  } else if (overlap == FolderOverlap::DestinationInsideFolder) {
    // The destination below the folder, in the spelling the walk uses.
    const QString inside = resolved(dest).mid(resolved(dir).size()).chopped(1);
    const qsizetype slash = inside.lastIndexOf(u'/');
    const std::string parent = walked + QFile::encodeName(inside.left(slash + 1)).toStdString();
    selection.skipEntries(parent, [name = QFile::encodeName(inside.mid(slash + 1)).toStdString()](
                                      std::string_view entry) { return entry == name; });
  } else {
    selection.skipEntries({}, {});
  }
}

}  // namespace brelune::backup
