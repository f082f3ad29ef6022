// The file operations. FileOpeShell is the engine (what the desktop shell's
// file operation did: expand a mask, create folders, replace or rename on a
// clash, trash or remove); the FileOpe* routines above it decide the
// destination, the clash policy and the undo rule.
#include "common/FileOperations.h"

#include "common/CopyNames.h"
#include "common/Folders.h"
#include "common/PathTools.h"
#include "common/Wildcards.h"
#include "platform/FileCopy.h"
#include "platform/FileSystem.h"
#include "platform/Trash.h"

#include <QDir>
#include <QFileInfo>

namespace brelune {
namespace {

const TFileOpeOptions kBaseOptions = TFileOpeOption::NoConfirmation |
                                     TFileOpeOption::NoConfirmMkDir | TFileOpeOption::NoErrorUI |
                                     TFileOpeOption::Silent;

QString withoutTrailingSlash(QString path) {
  while (path.size() > 1 && path.endsWith(u'/')) path.chop(1);
  return path;
}

QString lastName(const QString& path) { return path.mid(path.lastIndexOf(u'/') + 1); }

QString parentOf(const QString& path) {
  const QString clean = withoutTrailingSlash(path);
  return clean.left(clean.lastIndexOf(u'/') + 1);
}

bool entryExists(const QString& path) {
  const QFileInfo info(path);
  return info.exists() || info.isSymLink();
}

bool removeItem(const QString& path, bool toTrash) {
  return toTrash ? platform::moveToTrash(path) : platform::removeEntry(path);
}

// A name for an item that clashes with an existing one: the copy names for a
// file, the same suffixes for a folder.
QString collisionName(const QString& path) {
  if (!QFileInfo(path).isDir()) return UniqueCopyName(path);
  const QString base = withoutTrailingSlash(path);
  QString candidate = base + CopySuffix;
  for (int n = 2; entryExists(candidate); ++n)
    candidate = base + QString(CopySuffixNumbered).replace(QStringLiteral("§0"), QString::number(n));
  return candidate;
}

// Copies or moves one entry to the exact path `target`. A file replacing a
// file is written whole before the old one goes; folders merge.
bool transfer(const QString& source, QString target, TFileOperation operation,
              TFileOpeOptions options) {
  const QFileInfo sourceInfo(source);
  const bool sourceIsFolder = sourceInfo.isDir() && !sourceInfo.isSymLink();
  // A folder copied or moved into itself would never end.
  if (sourceIsFolder && (target + u'/').startsWith(source + u'/')) return false;
  if (entryExists(target)) {
    const bool targetIsFolder = QFileInfo(target).isDir() && !QFileInfo(target).isSymLink();
    if (options.testFlag(TFileOpeOption::RenameOnCollision))
      target = collisionName(target);
    else if (platform::sameFile(source, target))
      return false;
    else if (sourceIsFolder != targetIsFolder)
      return false;  // a file where a folder is, or the reverse: never destroyed
  }
  const bool mergeFolders = sourceIsFolder && QFileInfo(target).isDir();
  if (operation == TFileOperation::Copy)
    return sourceIsFolder ? platform::copyTree(source, target) : platform::copyFile(source, target);
  if (mergeFolders) return platform::copyTree(source, target) && platform::removeEntry(source);
  return platform::moveEntry(source, target, platform::ExistingDest::ReplaceFile);
}

QStringList expandSources(const QString& from, TFileOpeOptions options, TPathForm form) {
  if (form == TPathForm::Mask && HasWildcards(from))
    return MatchingEntries(from, options.testFlag(TFileOpeOption::FilesOnly));
  const QString source = withoutTrailingSlash(QFileInfo(from).absoluteFilePath());
  return entryExists(source) ? QStringList{source} : QStringList();
}

}  // namespace

bool FileOpeShell(const QString& From, const QString& To, TFileOperation Operation,
                  TFileOpeOptions Options, TPathForm Form) {
  if (From.isEmpty()) return false;
  const bool mask = Form == TPathForm::Mask && HasWildcards(From);
  const QStringList sources = expandSources(From, Options, Form);
  if (sources.isEmpty()) return false;

  bool ok = true;
  if (Operation == TFileOperation::Delete) {
    for (const QString& source : sources)
      ok = removeItem(source, Options.testFlag(TFileOpeOption::AllowUndo)) && ok;
    return ok;
  }
  if (To.trimmed().isEmpty()) return false;
  const QString to = QFileInfo(To).absoluteFilePath();
  // Several sources, a "/"-ended destination or an existing folder: the items
  // go inside it under their own names. Renaming always names the new path.
  const bool intoFolder =
      Operation != TFileOperation::Rename &&
      (mask || To.endsWith(u'/') || QFileInfo(to).isDir());
  if (intoFolder && !CreateFolder(to)) return false;
  for (const QString& source : sources) {
    const QString target = intoFolder ? AddBackslash(to) + lastName(source) : withoutTrailingSlash(to);
    const TFileOperation operation =
        Operation == TFileOperation::Rename ? TFileOperation::Move : Operation;
    ok = transfer(source, target, operation, Options) && ok;
  }
  return ok;
}

bool UseUndo(const QString& ReferenceFolder, bool Undo, bool NoUndo) {
  if (Undo) return true;
  if (ReferenceFolder.trimmed().isEmpty() || IsRootLevel(ReferenceFolder)) return true;
  const bool inProgram = IsInFolder(ProgramDir, ReferenceFolder) ||
                         IsInFolder(WritableProgramDir, ReferenceFolder);
  return !(inProgram || NoUndo || SameFolder(ReferenceFolder, TempWorkDir));
}

namespace {

TFileOpeOptions optionsFor(bool keepBoth, bool undo) {
  TFileOpeOptions options = kBaseOptions;
  if (keepBoth) options |= TFileOpeOption::RenameOnCollision;
  if (undo) options |= TFileOpeOption::AllowUndo;
  return options;
}

// The source is an existing file, or with a mask form, a mask that selects
// at least one file.
bool sourceIsFile(const QString& source, TPathForm form) {
  if (form == TPathForm::Mask) return FileExists(source);
  const QFileInfo info(source);
  return info.exists() && !info.isDir();
}

void copyOrMove(const QString& Source, const QString& Dest, bool KeepBoth, bool Undo, bool NoUndo,
                TFileOpeResult& Res, TFileOperation operation, TPathForm form) {
  Res = TFileOpeResult();
  if (sourceIsFile(Source, form)) {
    QString folder = ExtractFolder(Dest);
    QString name = ExtractNamePart(Dest);
    if (folder.trimmed().isEmpty()) folder = ExtractFolder(Source);
    const bool mask = form == TPathForm::Mask && HasWildcards(Source);
    if (mask)
      name.clear();
    else if (operation == TFileOperation::Move && name.isEmpty())
      name = ExtractNamePart(Source);
    QString destination = folder + name;
    // Exact comparison: on Linux Photo.JPG and photo.jpg are two files;
    // another spelling of the same file is caught by its inode.
    const QString target = name.isEmpty() && !mask ? folder + lastName(Source) : destination;
    if (!KeepBoth && !mask && platform::sameFile(target, Source)) return;
    const bool undo = UseUndo(folder, Undo, NoUndo);
    if (!DirExists(folder) && !CreateFolder(folder)) return;
    if (KeepBoth)
      destination = UniqueCopyName(destination);
    else if (!name.isEmpty() && QFileInfo(destination).isFile())
      FileOpeDelete(destination, undo, NoUndo);
    destination = NormalizeExt(destination);
    if (FileOpeShell(Source, destination, operation, optionsFor(KeepBoth, undo), form)) {
      Res.Done = true;
      Res.Path = destination;
    }
    return;
  }
  if (DirExists(Source) && !QFileInfo(Dest).isFile()) {
    const bool undo = UseUndo(Dest, Undo, NoUndo);
    const QString parent = parentOf(Dest);
    if (!parent.isEmpty() && !DirExists(parent) && !CreateFolder(parent)) return;
    if (FileOpeShell(RemoveBackslash(Source), RemoveBackslash(Dest), operation,
                     optionsFor(KeepBoth, undo))) {
      Res.Done = true;
      Res.Path = AddBackslash(Dest);
    }
  }
}

}  // namespace

void FileOpeCopy(const QString& Source, const QString& Dest, bool KeepBoth, bool Undo, bool NoUndo,
                 TFileOpeResult& Res, TPathForm Form) {
  copyOrMove(Source, Dest, KeepBoth, Undo, NoUndo, Res, TFileOperation::Copy, Form);
}

void FileOpeMove(const QString& Source, const QString& Dest, bool KeepBoth, bool Undo, bool NoUndo,
                 TFileOpeResult& Res, TPathForm Form) {
  copyOrMove(Source, Dest, KeepBoth, Undo, NoUndo, Res, TFileOperation::Move, Form);
}

bool FileOpeRename(const QString& Source, QString& Dest, bool KeepBoth, bool Undo, bool NoUndo) {
  const bool undo = UseUndo(parentOf(Dest), Undo, NoUndo);
  const QFileInfo source(Source);
  if (source.exists() && !source.isDir()) {
    if (!KeepBoth && platform::sameFile(Source, Dest)) return false;
    if (KeepBoth)
      Dest = UniqueCopyName(Dest);
    else if (QFileInfo(Dest).isFile())
      FileOpeDelete(Dest, undo, false);
    Dest = NormalizeExt(Dest);
    return FileOpeShell(Source, Dest, TFileOperation::Rename, optionsFor(KeepBoth, undo));
  }
  if (source.isDir() && !DirExists(Dest)) {
    return FileOpeShell(RemoveBackslash(Source), RemoveBackslash(Dest), TFileOperation::Rename,
                        optionsFor(KeepBoth, undo));
  }
  return false;
}

bool FileOpeDelete(const QString& FileName, bool Undo, bool NoUndo, TPathForm Form) {
  if (FileName.trimmed().isEmpty()) return false;
  const bool probeFile = lastName(FileName).toUpper() == QStringLiteral("GETDIRSTATE.TXT");
  const bool undo = Undo || (!probeFile && UseUndo(parentOf(FileName), false, NoUndo));
  return FileOpeShell(FileName, QString(), TFileOperation::Delete, optionsFor(false, undo), Form);
}

bool FileOpeDeleteFolder(const QString& Folder, bool Undo, bool NoUndo) {
  if (Folder.trimmed().isEmpty() || RemoveBackslash(Folder).trimmed().isEmpty()) return false;
  const bool undo = UseUndo(ExtractFolder(Folder), Undo, NoUndo);
  return FileOpeShell(RemoveBackslash(Folder), QString(), TFileOperation::Delete,
                      optionsFor(false, undo));
}

}  // namespace brelune
