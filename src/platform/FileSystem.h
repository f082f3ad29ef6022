// File-system services that QFile/QDir do not give in the form we need.
#pragma once

#include <QDateTime>
#include <QString>

#include <string>

namespace brelune::platform {

// True when both paths exist and name the same file or folder (same device
// and inode): catches another spelling on a case-insensitive file system,
// hard links and links. Two equal texts of a missing path are also the same.
bool sameFile(const QString& a, const QString& b);

enum class ExistingDest {
  Refuse,       // an existing destination makes the move fail
  ReplaceFile,  // a file (or link) at the destination is replaced in one step
};

// Renames a file or folder; across file systems it copies (the tree for a
// folder, keeping modes and times) and then removes the source. A file
// replaced under ReplaceFile stays whole until the new one is complete.
// False on failure, the source then intact.
bool moveEntry(const QString& source, const QString& dest,
               ExistingDest existing = ExistingDest::Refuse);

// rename(2) on paths given as bytes, through the fault seam. Never puts a
// folder over a folder or a file over a folder: an existing dest of another
// type, or any existing folder, makes it fail.
bool renamePath(const std::string& from, const std::string& to);

// Creates the folder (given as bytes) with every missing level. True when it
// exists as a folder afterwards.
bool makeFolders(const std::string& folder);

// Removes every entry whose name starts with the temporary prefix in folder
// and below it (links not followed, other file systems not entered).
void removeTemporaryNames(const std::string& folder);

// Copies a folder with all its content to `dest` (created; must not exist as a
// file). Files keep mode bits and modification times. False when anything
// could not be copied (what was copied stays).
bool copyTree(const QString& source, const QString& dest);

// Removes a file, a link, or a folder with all its content. False when
// something stayed.
bool removeEntry(const QString& path);

// The last modification time of a path (not following a final link is not
// wanted here: links are followed); an invalid QDateTime when absent.
QDateTime modificationTime(const QString& path);

// True when the current user may create files in the folder (access W_OK|X_OK).
bool canWriteFolder(const QString& folder);

// True when the current user is root (tests drop privileges then).
bool runningAsRoot();

}  // namespace brelune::platform
