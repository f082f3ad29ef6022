#include "NameRules.h"

#include "common/CommonTools.h"

namespace brelune {

QString dropForbiddenNameChars(const QString& typed) {
  QString kept;
  kept.reserve(typed.size());
  for (const QChar c : typed) {
    if (!FilterNameChar(c).isNull()) kept.append(c);
  }
  return kept;
}

bool isNameAcceptable(const QString& cleanName, const QString& initialName, bool mustDiffer) {
  if (cleanName.isEmpty()) return false;
  return !mustDiffer || !SameName(cleanName, initialName, false);
}

QString newFolderPath(const QString& baseFolder, const QString& cleanName, NewFolderPlace place) {
  if (place == NewFolderPlace::SubFolder) return AddBackslash(baseFolder) + cleanName;
  // The root has no last name to replace: the folder beside it is itself.
  const QString renamed = RenameLastFolder(baseFolder, cleanName);
  return renamed.isEmpty() ? AddBackslash(baseFolder) : renamed;
}

}  // namespace brelune
