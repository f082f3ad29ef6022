// Validation of names typed by the user.
#pragma once

#include <QChar>
#include <QString>

namespace brelune {

// The 16 characters refused in typed names: : ; ¨ ° ^ \ / * " + ` , = % @ '
extern const QString ForbiddenNameChars;

// Name without forbidden characters and trailing blanks; "" when nothing is
// left, when it holds "?", "<", ">" or "|", or when a file of that name
// cannot be written in the program folder (tested with a unique test file,
// removed at once).
QString CheckFileName(const QString& Name);
// QChar() (null) when Key is forbidden (ForbiddenNameChars when Forbidden is
// blank), otherwise Key.
QChar FilterNameChar(QChar Key, const QString& Forbidden = QString());
// Path with its last folder name replaced by CheckFileName(NewName); ends with "/".
QString RenameLastFolder(const QString& Path, const QString& NewName);

}  // namespace brelune
