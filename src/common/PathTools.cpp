// Path helpers. Folder texts end with "/"; a name "has an extension" when its
// last "." is followed by at least one character.
#include "common/PathTools.h"

#include "common/Folders.h"
#include "common/Wildcards.h"
#include "platform/DriveTypes.h"
#include "platform/FileSystem.h"

#include <QDir>
#include <QFileInfo>

namespace brelune {
namespace {

bool isBlank(const QString& text) { return text.trimmed().isEmpty(); }

// With no "/", lastIndexOf gives -1 and the whole text is the name: "a.txt" stays "a.txt", while
// "/x/a.txt" gives "a.txt".
QString lastName(const QString& path) { return path.mid(path.lastIndexOf(u'/') + 1); }

// The text up to and including the last "/" ("" when there is none).
QString folderPart(const QString& path) { return path.left(path.lastIndexOf(u'/') + 1); }

bool hasExtension(const QString& name) {
  const qsizetype dot = name.lastIndexOf(u'.');
  // "a.txt" has an extension; "a." and "a" do not; ".bashrc" counts, because its dot at index 0
  // has text after it.
  return dot >= 0 && dot < name.size() - 1;
}

bool isExistingFile(const QString& path) {
  const QFileInfo info(path);
  // A folder is not a file here, so folder paths go down the folder branches of the callers.
  return info.exists() && !info.isDir();
}

}  // namespace

QString AddBackslash(const QString& Path) {
  if (isBlank(Path) || Path.endsWith(u'/')) return Path;
  return Path + u'/';
}

QString RemoveBackslash(const QString& Path) {
  if (isBlank(Path)) return QString();
  // Only an existing file loses its name; a missing "/x/y.txt" is kept as it is, and only trailing
  // "/" are removed.
  QString result = isExistingFile(Path) ? folderPart(Path) : Path;
  while (result.endsWith(u'/')) result.chop(1);
  return result;
}

QString ExtractFolder(const QString& Path) {
  if (isBlank(Path)) return QString();
  if (DirExists(Path)) return AddBackslash(Path);
  // For a missing path, the extension test decides: "/x/new.txt" gives "/x/", while "/x/new" is
  // taken as a folder and gives "/x/new/".
  if (isExistingFile(Path) || hasExtension(lastName(Path))) return AddBackslash(folderPart(Path));
  return AddBackslash(Path);
}

QString ExtractNamePart(const QString& Path) {
  if (isBlank(Path) || DirExists(Path)) return QString();
  const QString name = lastName(Path);
  if (isExistingFile(Path) || hasExtension(name)) return name;
  return QString();
}

QString FileNameNoExt(const QString& Path) {
  QString path = Path;
  while (!path.isEmpty() && path.back().isSpace()) path.chop(1);
  QString name = lastName(path);
  const qsizetype dot = name.lastIndexOf(u'.');
  if (dot >= 0) name.truncate(dot);
  return name.trimmed();
}

QString LastFolderName(const QString& Path) {
  if (isBlank(Path)) return QString();
  QString folder = ExtractFolder(Path);
  while (folder.endsWith(u'/')) folder.chop(1);
  return lastName(folder);
}

bool IsInFolder(const QString& Parent, const QString& Child) {
  if (isBlank(Parent) || isBlank(Child)) return false;
  // Both sides end with "/", so "/a/bc/" does not count as inside "/a/b/".
  return ExtractFolder(Child).startsWith(ExtractFolder(Parent));
}

bool SameFolder(const QString& A, const QString& B) {
  const QString a = ExtractFolder(A);
  const QString b = ExtractFolder(B);
  if (!DirExists(a)) return false;
  // The disk test catches two different texts for one folder, such as a link and its target.
  return a == b || platform::sameFile(a, b);
}

bool IsRootLevel(const QString& Folder) {
  const QString folder = ExtractFolder(Folder);
  // A path with no names between its "/", such as "/" or "//", is the root.
  if (folder.split(u'/', Qt::SkipEmptyParts).isEmpty()) return true;
  return DirExists(folder) && platform::isMountRoot(folder);
}

bool IsInProgramDir(const QString& Path) {
  const QString path = AddBackslash(Path);
  if (isBlank(path) || path == ProgramDesktopDir) return false;
  for (const QString& programFolder : {ProgramDir, WritableProgramDir}) {
    // Only the leading part of the path, as long as the program folder, is compared: with
    // ProgramDir "/opt/kova/", "/opt/kova/Lng/" is cut to "/opt/kova/" and counts.
    if (!programFolder.isEmpty() && SameFolder(path.left(programFolder.size()), programFolder))
      return true;
  }
  return false;
}

bool IsDevMachine() { return false; }

bool IsLocalFolder(const QString& Path) {
  const QString folder = ExtractFolder(Path);
  if (!DirExists(folder)) return false;
  const platform::DriveInfo drive = platform::driveInfo(folder);
  switch (drive.type) {
    case platform::DriveType::Fixed: return true;
    case platform::DriveType::Network:
      // A share counts as local only when its host is this computer by name (ignoring case), or
      // the loopback name or address.
      return !drive.networkHost.isEmpty() &&
             (drive.networkHost.compare(ComputerName, Qt::CaseInsensitive) == 0 ||
              drive.networkHost == QStringLiteral("localhost") ||
              drive.networkHost == QStringLiteral("127.0.0.1"));
    default: return false;
  }
}

bool FileExists(const QString& Name) {
  if (isBlank(Name)) return false;
  // With a mask, any entry returned by MatchingEntries counts as a match.
  if (HasWildcards(Name)) return !MatchingEntries(Name, true).isEmpty();
  return isExistingFile(Name);
}

bool DirExists(const QString& Name) { return !isBlank(Name) && QFileInfo(Name).isDir(); }

bool CreateFolder(const QString& Folder) {
  const QString folder = Folder.trimmed();
  // "" and "/" return true without touching the disk.
  if (folder.size() < 2) return true;
  return QDir().mkpath(folder) && DirExists(folder);
}

bool HasWildcards(const QString& Path) {
  const QString name = lastName(Path);
  // Only the last name is checked, so a "*" in a folder name is not treated as a mask.
  return name.contains(u'*') || name.contains(u'?');
}

}  // namespace brelune
