// The run command of the main window (F5, double click on an option,
// "Lancer la sauvegarde sélectionnée" and its menu item): checks, the
// collection of the files, the confirmation, then one of the four backups.
// Whatever happens in between, the window returns to its idle state; an error
// that escapes a backup is then shown by the guard of every handler.
#include "MainVaze_Frm.h"

#include "BackupOverlap.h"
#include "BackupTexts.h"
#include "BackupWindowHost.h"
#include "CopyEngine.h"
#include "FileSelection.h"
#include "VersionCounters.h"
#include "ZipEngine.h"

#include "common/DirState.h"
#include "common/Folders.h"
#include "common/IniSettings.h"
#include "common/InputTools.h"
#include "common/PathTools.h"
#include "dialogs/Dlg.h"

#include <QApplication>
#include <QPushButton>
#include <QScopeGuard>

namespace brelune {
namespace {

constexpr int kOnOwner = 0;
constexpr int kOnMainForm = -1;
constexpr int kFocusNon = 0;

}  // namespace

void TFrm_MainVaze::Nbt_SaveClick() {
  if (!commandAllowed()) return;
  PostAndSave();
  const TBackupOption option = Memd_S->currentOption();
  for (const QString& folder : {option.Dir, option.Dest}) {
    // A folder whose name is not valid UTF-8 reached us with replacement
    // characters: it cannot be found again under that text.
    if (folder.contains(QChar::ReplacementCharacter)) {
      DlgInfo(this, backup::texts::folderNameUnreadable(folder), -1, kOnOwner, kOnOwner);
      UpdateCommands();
      return;
    }
  }
  if (!DirExists(option.Dir)) {
    DlgInfo(this, backup::texts::sourceMissing(), -1, kOnOwner, kOnOwner);
    UpdateCommands();
    return;
  }
  if (!GetDirState(option.Dest).Writable) {
    DlgInfo(this, backup::texts::destinationUnusable(), -1, kOnOwner, kOnOwner);
    UpdateCommands();
    return;
  }
  // Refused before anything is renamed: backing up one of the option's own
  // backups would move the folder itself aside.
  const backup::FolderOverlap overlap = backup::folderOverlap(option.Dir, option.Dest, option.Nom);
  if (overlap == backup::FolderOverlap::FolderInsideBackup) {
    DlgInfo(this, backup::texts::folderInsideBackup(option.Dir), -1, kOnOwner, kOnOwner);
    UpdateCommands();
    return;
  }

  Dlg_Running = false;
  setEnabled(false);
  Busy = true;
  Nbt_Save2->hide();
  QCoreApplication::processEvents();
  // Back to idle in every case: a message shown, the confirmation refused, a
  // backup run to its end or abandoned, or an error raised by the backup.
  const auto backToIdle = qScopeGuard([this] {
    ScanRunning = false;
    Dlg_Running = false;
    Nbt_Save2->show();
    setEnabled(true);
    Busy = false;
    HideOnMinimize = true;
    UpdateCommands();
  });

  DlgWait(this, backup::texts::scanWait(), QString(), kOnMainForm, kOnMainForm);
  backup::FileSelection selection;
  selection.EscHeld = [] { return IsKeyDown(Qt::Key_Escape); };
  selection.ProcessMessages = [this, &selection] {
    QCoreApplication::processEvents();
    // Esc in the main window clears ScanRunning: the scan stops.
    if (!ScanRunning) selection.ScanRunning = false;
  };
  backup::skipOwnBackups(selection, option.Dir, option.Dest, option.Nom, overlap);
  ScanRunning = true;
  const bool collected = selection.collect(AddBackslash(option.Dir).toStdString(),
                                           option.Inclus.toStdString(),
                                           option.Exclus.toStdString(), option.includesSubFolders());
  ScanRunning = collected;
  DlgClose(this, 1000);

  if (!collected) {
    DlgInfo(this, backup::texts::scanCancelled(), -1, kOnMainForm, kOnMainForm);
    return;
  }
  if (selection.FoundFiles.empty()) {
    DlgInfo(this, backup::texts::nothingToBackUp(), -1, kOnMainForm, kOnMainForm);
    return;
  }
  if (ReadIniBool("CONFIG", "LANCESAUVEGARDE", true) &&
      !DlgYesNoOnce(this, backup::texts::confirmRun(option.Nom, option.Dir), QString(), kFocusNon,
                    "LANCESAUVEGARDE", kOnOwner, kOnOwner)) {
    return;
  }
  HideOnMinimize = false;
  QCoreApplication::processEvents();

  TBackupWindowHost host(*this);
  backup::VersionCounters counters(DatasDir + "SauvegardeIdx.txt");
  const backup::BackupJob job{option.Nom, option.Dir, option.Dest, &selection.FoundFiles,
                              selection.unlistableFolders()};
  if (option.isZip()) {
    backup::ZipEngine engine(host, counters);
    option.isVersioned() ? engine.ZipBackupVersioned(job) : engine.ZipBackup(job);
  } else {
    backup::CopyEngine engine(host, counters);
    option.isVersioned() ? engine.CopyBackupVersioned(job) : engine.CopyBackup(job);
  }
}

}  // namespace brelune
