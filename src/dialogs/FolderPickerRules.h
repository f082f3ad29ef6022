// The folder picker's rules that need no window: the purpose key, the folder
// it opens on, whether a folder may be chosen, and remembering the choice.
#pragma once

#include <QString>

namespace brelune {

// The section of the settings file that remembers the chosen folders.
inline const QString kPathsSection = QStringLiteral("PATHS");
// The purpose of a restore target, the one that takes a folder handed in.
inline const QString kRestorePathKey = QStringLiteral("RESTORE");

// The purpose key under which a choice is remembered: "CopyMove" for a blank
// key, the key itself otherwise.
QString resolvePathKey(const QString& pathKey);

// The folder the picker opens on: the remembered folder of the purpose when
// it still exists, else the default work folder (or, for a restore, the
// folder handed in when it exists), else the pictures folder.
QString pickerStartFolder(const QString& pathKey, const QString& presetDir);

// True when the folder may be chosen (and a new folder made in it): it
// passes the write test and is not refused by it.
bool isFolderChoosable(const QString& folder);

// The folder returned for a confirmed choice (ending with the separator),
// remembered for the purpose when it is worth it.
QString confirmFolderChoice(const QString& pathKey, const QString& selected);

}  // namespace brelune
