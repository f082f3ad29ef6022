// Path texts: trailing "/", folder and name parts, "same place" tests.
// Folder texts end with one "/". Pure text unless a disk test is named.
#pragma once

#include <QString>

namespace brelune {

// Path + "/" unless Path is blank or already ends with "/".
QString AddBackslash(const QString& Path);
// "" for a blank path; an existing file gives its folder; then every trailing
// "/" is removed ("/" gives "").
QString RemoveBackslash(const QString& Path);
// "" for a blank path; an existing folder gives itself, an existing file its
// folder; a missing path its folder when its name has an extension, else
// itself. Always ends with "/".
QString ExtractFolder(const QString& Path);
// The name of an existing file, or the last name of a missing path that has an
// extension; "" otherwise (folders).
QString ExtractNamePart(const QString& Path);
// The file name without its extension (from the last "."), trimmed.
QString FileNameNoExt(const QString& Path);
// The last folder name of ExtractFolder(Path) ("" for "/" and blank paths).
QString LastFolderName(const QString& Path);
// Child lies inside Parent (or is Parent), by text after ExtractFolder.
// Paths compare exactly: Linux file systems tell case apart.
bool IsInFolder(const QString& Parent, const QString& Child);
// A exists as a folder and names the same folder as B (exact text after
// ExtractFolder, or the same folder on disk).
bool SameFolder(const QString& A, const QString& B);
// A drive root: "/" (or a blank path) or a mount point.
bool IsRootLevel(const QString& Folder);
// Path lies in ProgramDir or WritableProgramDir, and is not ProgramDesktopDir.
bool IsInProgramDir(const QString& Path);
// Always false on Linux: no folder of ours counts as a development folder.
bool IsDevMachine();
// The folder exists on a fixed local disk, or on a network share served by
// this host. Removable, optical, memory and other network drives give false.
bool IsLocalFolder(const QString& Path);

// Name exists as a file (not a folder); "*" and "?" are allowed in the last
// name, matched without regard to case, and then any matching file counts.
bool FileExists(const QString& Name);
// Name exists as a folder.
bool DirExists(const QString& Name);
// Creates the folder with every missing level; true when it exists afterwards.
// A path shorter than two characters ("", "/") counts as created.
bool CreateFolder(const QString& Folder);
// The last name of a path contains "*" or "?".
bool HasWildcards(const QString& Path);

}  // namespace brelune
