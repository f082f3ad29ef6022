#include "RunChecks.h"

#include "BackupTexts.h"

#include "common/DirState.h"
#include "common/IniSettings.h"
#include "common/PathTools.h"

#include <stdexcept>

namespace brelune::backup {

QString runRefusal(const TBackupOption& option) {
  for (const QString& folder : {option.Dir, option.Dest}) {
    // A folder whose name is not valid UTF-8 reached us with replacement
    // characters: it cannot be found again under that text.
    if (folder.contains(QChar::ReplacementCharacter)) return texts::folderNameUnreadable(folder);
  }
  if (!DirExists(option.Dir)) return texts::sourceMissing();
  if (!GetDirState(option.Dest).Writable) return texts::destinationUnusable();
  // Backing up one of the option's own backups would move the folder itself
  // aside.
  if (folderOverlap(option.Dir, option.Dest, option.Nom) == FolderOverlap::FolderInsideBackup)
    return texts::folderInsideBackup(option.Dir);
  return QString();
}

bool collectOptionFiles(FileSelection& selection, const TBackupOption& option) {
  skipOwnBackups(selection, option.Dir, option.Dest, option.Nom,
                 folderOverlap(option.Dir, option.Dest, option.Nom));
  return selection.collect(AddBackslash(option.Dir).toStdString(), option.Inclus.toStdString(),
                           option.Exclus.toStdString(), option.includesSubFolders());
}

bool VerifyAfterBackup() {
  return ReadIniBool(QStringLiteral("CONFIG"), QStringLiteral("VERIFYSAVE"), false);
}

void SetVerifyAfterBackup(bool verify) {
  WriteIniBool(QStringLiteral("CONFIG"), QStringLiteral("VERIFYSAVE"), verify);
}

void recordRunInList(TOptionTable& options, const QDateTime& end, qint64 durationMs) {
  options.edit();
  options.setFieldValue(TOptionTable::Date, end);
  options.setFieldValue(TOptionTable::Dure, DurationToDateTime(durationMs / 1000));
  options.post();
  if (!options.saveList())
    throw std::runtime_error(texts::listNotSaved(OptionListFile()).toStdString());
}

}  // namespace brelune::backup
