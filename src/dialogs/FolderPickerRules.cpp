/*
 * Holds the folder picker's rules that need no window: the purpose key, the start folder passed to
 * the settings read as its fallback, the write test, and storing a confirmed choice.
 */
#include "FolderPickerRules.h"

#include "common/CommonTools.h"

namespace brelune {

QString resolvePathKey(const QString& pathKey) {
  return pathKey.trimmed().isEmpty() ? QStringLiteral("CopyMove") : pathKey;
}

QString pickerStartFolder(const QString& pathKey, const QString& presetDir) {
  QString start = DefaultWorkDir;
  // Only a restore may start on the handed-in folder, and only when that folder exists.
  if (pathKey == kRestorePathKey && !presetDir.isEmpty() && DirExists(presetDir)) start = presetDir;
  return ReadIniPath(kPathsSection, pathKey, start);
}

bool isFolderChoosable(const QString& folder) { return GetDirState(folder).Writable; }

QString confirmFolderChoice(const QString& pathKey, const QString& selected) {
  const QString folder = AddBackslash(selected);
  WriteIniPath(kPathsSection, pathKey, folder, false);
  return folder;
}

}  // namespace brelune
