/*
 * Runs the main window's history and restore commands. Both first collect the option's backups
 * through the shared helper, which reports an empty result itself. The restore then passes the
 * chosen backup through the folder picker, the optional warning and the run, and stops at any
 * cancel.
 */
#include "RestoreCommand.h"

#include "BackupHistory.h"
#include "HistoSauvegarde_Frm.h"
#include "RestoreRun.h"
#include "RestoreTexts.h"

#include "common/IniSettings.h"
#include "common/InputTools.h"
#include "dialogs/Dlg.h"
#include "dialogs/SelDir_Frm.h"

#include <QFileInfo>

namespace brelune {
namespace {

constexpr int kHistoryEmptySeconds = 3;
constexpr int kFocusNon = 0;

// Holding Esc stops the scan; an empty list has already been reported to the user when this
// returns.
std::vector<restore::TBackupEntry> collect(QWidget* owner, const TRestoreCommandOption& option) {
  std::vector<restore::TBackupEntry> backups =
      restore::CollectBackups(option.Dest, option.Nom, [] { return IsKeyDown(Qt::Key_Escape); });
  if (backups.empty()) DlgInfo(owner, restore::texts::historyEmpty(), kHistoryEmptySeconds);
  return backups;
}

}  // namespace

void RunHistoryCommand(QWidget* owner, const TRestoreCommandOption& option) {
  const std::vector<restore::TBackupEntry> backups = collect(owner, option);
  if (backups.empty()) return;
  // The history window fills a selection only when opened for a restore, so this stays unused.
  QString unused;
  ShowBackupHistory(owner, option.Dest, option.Nom, backups, unused, false);
}

void RunRestoreCommand(QWidget* owner, backup::RunHost& host, const TRestoreCommandOption& option,
                       const std::function<void()>& beforeRun) {
  const std::vector<restore::TBackupEntry> backups = collect(owner, option);
  if (backups.empty()) return;
  QString selected;
  // A blank path counts as no choice even when the window returns true.
  if (!ShowBackupHistory(owner, option.Dest, option.Nom, backups, selected, true) ||
      selected.trimmed().isEmpty())
    return;
  // The picker starts on the option's folder and may replace it.
  QString target = option.Dir;
  if (!SelectFolder(owner, target, restore::texts::pickerCaption(), QStringLiteral("RESTORE"), 0,
                    true))
    return;
  // With RESTORESAVE reading true (its default), declining the warning ends here, before
  // beforeRun.
  if (ReadIniBool(QStringLiteral("CONFIG"), QStringLiteral("RESTORESAVE"), true) &&
      !DlgYesNoOnce(owner, restore::texts::warning(), QString(), kFocusNon,
                    QStringLiteral("RESTORESAVE"), 0, 0, false))
    return;

  if (beforeRun) beforeRun();
  restore::TRestoreRun run(host);
  run.EscHeld = [] { return IsKeyDown(Qt::Key_Escape); };
  // The kind is the file system's: a folder is a copy backup.
  if (restore::IsZipBackupName(selected) && !QFileInfo(selected).isDir())
    run.RestoreFromZip(selected, target);
  else
    run.RestoreCopyBackup(selected, target);
}

}  // namespace brelune
