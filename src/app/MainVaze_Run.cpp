// The run command of the main window (F5, double click on an option,
// "Lancer la sauvegarde sélectionnée" and its menu item): checks, the
// collection of the files, the confirmation, then one of the four backups.
// Whatever happens in between, the window returns to its idle state; an error
// that escapes a backup is then shown by the guard of every handler. A close
// request of the window meanwhile stops the scan, or asks the abandon
// question of the backup; the window closes once the run has ended.
#include "MainVaze_Frm.h"

#include "BackupKind.h"
#include "BackupTexts.h"
#include "BackupWindowHost.h"
#include "FileSelection.h"
#include "RunChecks.h"
#include "RunCloseGuard.h"
#include "VersionCounters.h"

#include "common/Folders.h"
#include "common/IniSettings.h"
#include "common/InputTools.h"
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
  if (const QString refusal = backup::runRefusal(option); !refusal.isEmpty()) {
    DlgInfo(this, refusal, -1, kOnOwner, kOnOwner);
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
  TBackupWindowHost host(*this, backup::texts::abandonQuestion());
  const TRunCloseGuard closeGuard(*this, [this, &host] {
    ScanRunning = false;
    return host.askAbandonOnClose();
  });

  DlgWait(this, backup::texts::scanWait(), QString(), kOnMainForm, kOnMainForm);
  backup::FileSelection selection;
  selection.EscHeld = [] { return IsKeyDown(Qt::Key_Escape); };
  selection.ProcessMessages = [this, &selection] {
    QCoreApplication::processEvents();
    // Esc in the main window clears ScanRunning: the scan stops.
    if (!ScanRunning) selection.ScanRunning = false;
  };
  ScanRunning = true;
  const bool collected = backup::collectOptionFiles(selection, option);
  ScanRunning = collected;
  DlgClose(this, 1000);

  if (closeGuard.closing()) return;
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
  if (closeGuard.closing()) return;
  HideOnMinimize = false;
  QCoreApplication::processEvents();

  backup::VersionCounters counters(DatasDir + "SauvegardeIdx.txt");
  const backup::BackupJob job{option.Nom, option.Dir, option.Dest, &selection.FoundFiles,
                              selection.unlistableFolders(), backup::VerifyAfterBackup()};
  backup::runBackup(backup::backupKindOf(option.isZip(), option.isVersioned()), host, counters, job);
}

}  // namespace brelune
