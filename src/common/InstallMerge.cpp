// The installer folder merge.
#include "common/InstallMerge.h"

#include "common/FileOperations.h"
#include "common/Folders.h"
#include "common/PathTools.h"

namespace brelune {

bool MergeInstallFolder() {
  const QString install = ProgramDir + QStringLiteral("Install/");
  if (!DirExists(install)) return false;
  const struct {
    const char* mask;
    const QString& target;
  } moves[] = {{"*.Lng", ProgramDir}, {"*.dll", ProgramDir}, {"*.chm", HelpDir}, {"*.Rtf", RtfDir}};
  for (const auto& move : moves) {
    const QString mask = install + QLatin1String(move.mask);
    TFileOpeResult result;
    // A mask is moved only when at least one file matches it; a missing kind of file is skipped
    // and does not stop the others.
    if (FileExists(mask))
      FileOpeMove(mask, move.target, false, false, false, result, TPathForm::Mask);
  }
  // Runs after every move, so any file still in the folder, matched by a mask or not, is deleted
  // with it.
  FileOpeDeleteFolder(install, false, true);
  return true;
}

void RemoveInstallHint() {
  const QString hint = ProgramDir + QStringLiteral("SaveDir.Txt");
  if (FileExists(hint)) FileOpeDelete(hint, false, false);
}

}  // namespace brelune
