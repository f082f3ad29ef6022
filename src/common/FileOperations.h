// The silent file operations: copy, move, rename and delete of a file, a
// folder, or a mask ("*", "?" in the last name). Nothing is ever asked or
// shown; folders are created as needed; what is removed or replaced goes to
// the trash exactly when the undo rule says so. None of them throws.
//
// Paths are exact unless the caller passes TPathForm::Mask: "?" and "*" are
// legal in Linux names, so an operation on a backup named "Doc?" must never
// reach "Docs". A copy or move onto an entry of the other type (a file where
// a folder is, or the reverse) fails and leaves that entry alone.
//
// Undo rule: an operation uses the trash when the caller's Undo is true;
// otherwise it is decided on a reference folder F: the trash is used when F is
// shorter than five characters, or when F is not inside the program folder,
// NoUndo is false and F is not TempWorkDir itself.
#pragma once

#include <QFlags>
#include <QString>

namespace brelune {

struct TFileOpeResult {
  bool Done = false;  // the operation ran and succeeded
  QString Path;       // the file written, or the destination folder ("/"-ended); "" unless Done
};

enum class TFileOperation { Copy = 0, Rename = 1, Move = 2, Delete = 3 };

enum class TFileOpeOption : quint8 {
  FilesOnly = 0x01,
  NoConfirmation = 0x02,
  NoConfirmMkDir = 0x04,
  RenameOnCollision = 0x08,  // a clashing name gets a copy name instead of replacing
  NoErrorUI = 0x10,
  Silent = 0x20,
  SimpleProgress = 0x40,
  AllowUndo = 0x80,  // what is deleted goes to the trash
};
Q_DECLARE_FLAGS(TFileOpeOptions, TFileOpeOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TFileOpeOptions)

// How the last name of a source path is read: as that exact name, or as a
// mask whose "*" and "?" select every matching entry.
enum class TPathForm { Exact, Mask };

// The engine under the routines below. From: a file, folder or mask; To: the
// destination (ignored by Delete). Copy/Move of a file or mask to a folder
// puts the files in it; to a file path writes that file; a folder onto an
// existing folder goes inside it, onto a missing path becomes it. Existing
// files are replaced (or renamed with RenameOnCollision). True when everything
// succeeded.
bool FileOpeShell(const QString& From, const QString& To, TFileOperation Operation,
                  TFileOpeOptions Options, TPathForm Form = TPathForm::Exact);

// The trash decision of the undo rule for the reference folder F.
bool UseUndo(const QString& ReferenceFolder, bool Undo, bool NoUndo);

// Copies a file, a mask or a folder. A Dest that is an existing folder, or a
// missing path without extension, is a folder that receives the file. With
// KeepBoth a clash gets a copy name (UniqueCopyName); otherwise the old file
// is removed first (trashed when the copy is undoable). A file copied onto
// itself does nothing unless KeepBoth. Written names get a lower-case
// extension (NormalizeExt).
void FileOpeCopy(const QString& Source, const QString& Dest, bool KeepBoth, bool Undo,
                 bool NoUndo, TFileOpeResult& Res, TPathForm Form = TPathForm::Exact);
// As FileOpeCopy, moving; a Dest folder means the source's name in it.
void FileOpeMove(const QString& Source, const QString& Dest, bool KeepBoth, bool Undo,
                 bool NoUndo, TFileOpeResult& Res, TPathForm Form = TPathForm::Exact);
// Renames a file (Dest receives the name actually used) or a folder (Dest must
// not exist). The source is always an exact path.
bool FileOpeRename(const QString& Source, QString& Dest, bool KeepBoth, bool Undo, bool NoUndo);
// Deletes a file, or with TPathForm::Mask every entry matching the mask (to
// the trash by the undo rule). A file named GetDirState.txt goes to the trash
// only with Undo.
bool FileOpeDelete(const QString& FileName, bool Undo, bool NoUndo,
                   TPathForm Form = TPathForm::Exact);
// Deletes a folder with all its content (to the trash by the undo rule).
bool FileOpeDeleteFolder(const QString& Folder, bool Undo, bool NoUndo);

}  // namespace brelune
