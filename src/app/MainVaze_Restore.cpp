// The history and restore commands of the main window and the check item of
// the restore warning. The commands' bodies live with the history window
// (RunHistoryCommand, RunRestoreCommand); here the window holds its guard and
// returns to idle whatever happens, an error raised by a restore included
// (it is then shown by the guard of every handler).
#include "MainVaze_Frm.h"

#include "BackupWindowHost.h"
#include "RestoreCommand.h"
#include "RestoreTexts.h"
#include "RunCloseGuard.h"

#include "common/IniSettings.h"
#include "dialogs/Dlg.h"
#include "options/BackupOption.h"

#include <QAction>
#include <QCoreApplication>
#include <QScopeGuard>

namespace brelune {

namespace {

TRestoreCommandOption restoreOption(const TOptionTable& options) {
  const TBackupOption option = options.currentOption();
  return {option.Nom, option.Dir, option.Dest};
}

}  // namespace

void TFrm_MainVaze::Dxb_gesHistoClick() {
  if (!commandAllowed()) return;
  PostAndSave();
  Dlg_Running = false;
  setEnabled(false);
  Busy = true;
  const auto backToIdle = qScopeGuard([this] {
    ScanRunning = false;
    Dlg_Running = false;
    setEnabled(true);
    Busy = false;
    UpdateCommands();
  });
  RunHistoryCommand(this, restoreOption(*Memd_S));
}

void TFrm_MainVaze::Dxb_HistoClick() {
  if (!commandAllowed()) return;
  PostAndSave();
  Dlg_Running = false;
  setEnabled(false);
  Busy = true;
  QCoreApplication::processEvents();
  const auto backToIdle = qScopeGuard([this] {
    ScanRunning = false;
    Dlg_Running = false;
    setEnabled(true);
    Busy = false;
    HideOnMinimize = true;
    UpdateCommands();
  });
  TBackupWindowHost host(*this, restore::texts::abandonQuestion());
  // A close request during the restore asks its abandon question; the
  // window closes once the restore has ended.
  const TRunCloseGuard closeGuard(*this, [&host] { return host.askAbandonOnClose(); });
  RunRestoreCommand(this, host, restoreOption(*Memd_S), [this] {
    HideOnMinimize = false;
    QCoreApplication::processEvents();
    Dlg_Running = false;
  });
}

void TFrm_MainVaze::Dxb_DerConfClick() {
  if (!commandAllowed()) return;
  WriteIniBool(QStringLiteral("CONFIG"), QStringLiteral("RESTORESAVE"), Dxb_DerConf->isChecked());
  UpdateCommands();
}

}  // namespace brelune
