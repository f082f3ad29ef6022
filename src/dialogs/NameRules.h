// Rules of the name fields that need no window: which typed characters are
// kept, when a name may be confirmed, and where a new folder goes.
#pragma once

#include <QString>

namespace brelune {

// Where AskNewFolder puts the new folder relative to the selected one.
enum class NewFolderPlace { SubFolder, SameLevel };

// The typed text without the characters that may not appear in a name.
QString dropForbiddenNameChars(const QString& typed);

// "Ok" of the name entry: a cleaned name exists and, when the caller asks
// for a different name, it is not the initial one in any letter case.
bool isNameAcceptable(const QString& cleanName, const QString& initialName, bool mustDiffer);

// The full path of the folder to create for a cleaned name: a sub-folder of
// the base folder (no trailing separator) or a folder beside it (with one).
QString newFolderPath(const QString& baseFolder, const QString& cleanName, NewFolderPlace place);

}  // namespace brelune
