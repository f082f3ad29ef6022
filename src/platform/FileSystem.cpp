// Moves, tree copies and removals on POSIX calls; entries are listed with
// readdir so links are seen as links and never followed into folders.
#include "platform/FileSystem.h"

#include "platform/FileCopy.h"
#include "platform/FaultSeam.h"
#include "platform/TemporaryNames.h"

#include <QFile>
#include <QFileInfo>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

namespace brelune::platform {
namespace {

std::string native(const QString& path) { return QFile::encodeName(path).toStdString(); }

// The names in a folder, without "." and "..". False when it cannot be read.
bool listFolder(const std::string& folder, std::vector<std::string>& names) {
  // Names are appended to whatever the vector already holds, in readdir's order, which is
  // unsorted.
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return false;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  ::closedir(dir);
  return true;
}

// Copies the link's target text, not the file it points to, so a relative target stays relative.
// readlink does not add a terminator and cuts long targets to the buffer size, so a length of 4096
// or more is refused as possibly cut; a 10-byte target gives length 10 and the string is resized
// to 10.
bool copySymlink(const std::string& source, const std::string& dest) {
  std::string target(4096, '\0');
  const ssize_t length = ::readlink(source.c_str(), target.data(), target.size());
  if (length < 0 || static_cast<size_t>(length) >= target.size()) return false;
  target.resize(static_cast<size_t>(length));
  return ::symlink(target.c_str(), dest.c_str()) == 0;
}

// Index 0 is the access time and index 1 the modification time. AT_SYMLINK_NOFOLLOW sets them on a
// link itself, and the result is ignored.
void copyTimes(const struct stat& from, const std::string& to) {
  const struct timespec times[2] = {from.st_atim, from.st_mtim};
  ::utimensat(AT_FDCWD, to.c_str(), times, AT_SYMLINK_NOFOLLOW);
}

// lstat makes a link to a folder fail here instead of being followed. The folder is made 0700 so
// it stays private and writable while it fills, and it gets its real mode only at the end. An
// existing dest is accepted by EEXIST, so the copy merges into it.
bool copyTreeNative(const std::string& source, const std::string& dest) {
  struct stat folderStat {};
  if (::lstat(source.c_str(), &folderStat) != 0 || !S_ISDIR(folderStat.st_mode)) return false;
  if (::mkdir(dest.c_str(), 0700) != 0 && errno != EEXIST) return false;
  std::vector<std::string> names;
  bool ok = listFolder(source, names);
  for (const std::string& name : names) {
    const std::string from = source + '/' + name;
    const std::string to = dest + '/' + name;
    struct stat entryStat {};
    if (::lstat(from.c_str(), &entryStat) != 0) {
      ok = false;
    } else if (S_ISDIR(entryStat.st_mode)) {
      // The call comes before "&& ok", so later entries are still copied after an earlier failure;
      // ok only records that something failed.
      ok = copyTreeNative(from, to) && ok;
    } else if (S_ISLNK(entryStat.st_mode)) {
      ok = copySymlink(from, to) && ok;
    } else if (S_ISREG(entryStat.st_mode)) {
      ok = copyFile(QFile::decodeName(from.c_str()), QFile::decodeName(to.c_str())) && ok;
    }
    // Sockets, pipes and devices are not data: they are left out.
  }
  ::chmod(dest.c_str(), folderStat.st_mode & 07777);
  // Times are set last, because creating entries inside the folder would change its modification
  // time again.
  copyTimes(folderStat, dest);
  return ok;
}

// Removes path and, for a folder, everything below it. Links are removed,
// never followed; a folder of another file system (a mount point below the
// folder, device != rootDevice) is left whole, and the removal then fails.
bool removeBelow(const std::string& path, dev_t rootDevice) {
  struct stat entryStat {};
  // An entry that is already gone counts as removed.
  if (::lstat(path.c_str(), &entryStat) != 0) return errno == ENOENT;
  // Anything that is not a folder (a file, a link, a socket) is unlinked; a link to a folder is
  // removed, never entered.
  if (!S_ISDIR(entryStat.st_mode)) return ::unlink(path.c_str()) == 0;
  if (entryStat.st_dev != rootDevice) return false;
  // A folder without write permission keeps its entries: open it first.
  if ((entryStat.st_mode & S_IRWXU) != S_IRWXU) ::chmod(path.c_str(), entryStat.st_mode | S_IRWXU);
  std::vector<std::string> names;
  // A listing or child failure is not checked separately: rmdir fails on a folder that still has
  // entries, so its result tells whether everything went.
  listFolder(path, names);
  for (const std::string& name : names) removeBelow(path + '/' + name, rootDevice);
  return ::rmdir(path.c_str()) == 0;
}

bool removeNative(const std::string& path) {
  struct stat entryStat {};
  if (::lstat(path.c_str(), &entryStat) != 0) return errno == ENOENT;
  // The root device is the path's own, so a path that is itself a mount point is still entered,
  // but mounts below it are not.
  return removeBelow(path, entryStat.st_dev);
}

}  // namespace

bool sameFile(const QString& a, const QString& b) {
  // Equal texts return before any stat, so a missing path still equals itself. stat follows links,
  // so a link and its target compare as the same.
  if (a == b) return true;
  struct stat statA {}, statB {};
  if (::stat(native(a).c_str(), &statA) != 0 || ::stat(native(b).c_str(), &statB) != 0) return false;
  return statA.st_dev == statB.st_dev && statA.st_ino == statB.st_ino;
}

bool moveEntry(const QString& source, const QString& dest, ExistingDest existing) {
  const std::string from = native(source);
  const std::string to = native(dest);
  struct stat entryStat {};
  // lstat, so a link is moved as a link.
  if (::lstat(from.c_str(), &entryStat) != 0) return false;
  struct stat destStat {};
  if (::lstat(to.c_str(), &destStat) == 0) {
    // rename(2) replaces a file atomically, but would also put a file over
    // an empty folder or a folder over an empty one: only file over file.
    if (existing == ExistingDest::Refuse || S_ISDIR(destStat.st_mode) || S_ISDIR(entryStat.st_mode))
      return false;
  }
  // When faultBeforeRename answers true, the move fails before anything is touched.
  if (faultBeforeRename(from, to)) return false;
  if (::rename(from.c_str(), to.c_str()) == 0) return true;
  // Only a cross-device rename (EXDEV) falls back to copying; any other error is a plain failure.
  if (errno != EXDEV) return false;

  bool copied = false;
  if (S_ISDIR(entryStat.st_mode))
    copied = copyTreeNative(from, to);
  else if (S_ISLNK(entryStat.st_mode))
    copied = copySymlink(from, to);
  else
    copied = copyFile(source, dest);
  if (!copied) {
    removeNative(to);
    return false;
  }
  // The source is removed only after a complete copy. When that removal fails, the result is false
  // and both copies exist.
  return removeNative(from);
}

bool renamePath(const std::string& from, const std::string& to) {
  struct stat destStat {};
  if (::lstat(to.c_str(), &destStat) == 0) {
    struct stat sourceStat {};
    if (::lstat(from.c_str(), &sourceStat) != 0 || S_ISDIR(destStat.st_mode) ||
        S_ISDIR(sourceStat.st_mode)) {
      // errno is set so callers that read it see why, as rename would have reported it. A missing
      // dest skips these checks and leaves the errors to rename.
      errno = EEXIST;
      return false;
    }
  }
  if (faultBeforeRename(from, to)) return false;
  return ::rename(from.c_str(), to.c_str()) == 0;
}

bool makeFolders(const std::string& folder) {
  struct stat folderStat {};
  // stat follows links, so a link to a folder counts as present.
  if (::stat(folder.c_str(), &folderStat) == 0) return S_ISDIR(folderStat.st_mode);
  std::string path = folder;
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  const std::size_t slash = path.rfind('/');
  // Parents are made first. For "/a/b/", the slash is trimmed and "/a" is made. "/x" has its slash
  // at 0 and makes no parent; a relative "x" has none and is made directly.
  if (slash != std::string::npos && slash > 0 && !makeFolders(path.substr(0, slash))) return false;
  // EEXIST is accepted only when a folder is now there, as when another process made it between
  // the stat and the mkdir.
  return ::mkdir(path.c_str(), 0777) == 0 || (errno == EEXIST && ::stat(path.c_str(), &folderStat) == 0 &&
                                              S_ISDIR(folderStat.st_mode));
}

namespace {

void removeTemporaryBelow(const std::string& folder, dev_t device) {
  std::vector<std::string> names;
  if (!listFolder(folder, names)) return;
  for (const std::string& name : names) {
    const std::string path = folder + '/' + name;
    struct stat entryStat {};
    if (::lstat(path.c_str(), &entryStat) != 0) continue;
    // A temporary name is removed whole, whatever its type. Other entries are entered only when
    // they are folders on the same device; lstat never reports a link as a folder.
    if (isTemporaryName(name))
      removeBelow(path, device);
    else if (S_ISDIR(entryStat.st_mode) && entryStat.st_dev == device)
      removeTemporaryBelow(path, device);
  }
}

}  // namespace

void removeTemporaryNames(const std::string& folder) {
  struct stat folderStat {};
  // lstat, so a link to a folder is not entered. The top's device bounds the walk.
  if (::lstat(folder.c_str(), &folderStat) != 0 || !S_ISDIR(folderStat.st_mode)) return;
  removeTemporaryBelow(folder, folderStat.st_dev);
}

bool copyTree(const QString& source, const QString& dest) {
  return copyTreeNative(native(source), native(dest));
}

bool removeEntry(const QString& path) { return removeNative(native(path)); }

QDateTime modificationTime(const QString& path) {
  const QFileInfo info(path);
  // QFileInfo follows links, so this is the target's time; a dangling link gives an invalid
  // QDateTime.
  return info.exists() ? info.lastModified() : QDateTime();
}

bool canWriteFolder(const QString& folder) {
  // access checks the real uid, not the effective one.
  return ::access(native(folder).c_str(), W_OK | X_OK) == 0;
}

// The effective uid, unlike userId's real uid.
bool runningAsRoot() { return ::geteuid() == 0; }

}  // namespace brelune::platform
