// The option commands of the main window (new option, change of
// destination, deletion) and the preference check items.
#include "MainVaze_Frm.h"

#include "BackupOverlap.h"
#include "BackupTexts.h"
#include "RunChecks.h"
#include "Dlg.h"
#include "New_Frm.h"
#include "SelDir_Frm.h"
#include "common/FileOperations.h"
#include "common/Folders.h"
#include "common/IniSettings.h"
#include "common/PathTools.h"
#include "common/ShellLinker.h"
#include "common/widgets/WindowTools.h"
#include "options/OptionNames.h"
#include "platform/SpecialFolders.h"

#include <QAction>
#include <QCoreApplication>
#include <QTreeView>

namespace brelune {

namespace {
constexpr int kFocusOnNo = 0;  // Nbt_0, "Non", of a question
// The same name builds the shortcut and the file deleted when the item is unchecked, so both must
// stay equal.
const QString kShortcutName = QStringLiteral("Brelune");

// Says so when the option's folder and destination overlap: a run would be
// refused, or would leave its own backups out of the scan.
void warnOnOverlap(QWidget* owner, const QString& dir, const QString& dest, const QString& nom) {
  // An overlap only brings up an information box; the caller stores the option as entered either
  // way.
  switch (backup::folderOverlap(dir, dest, nom)) {
    case backup::FolderOverlap::None: return;
    case backup::FolderOverlap::FolderInsideBackup:
      DlgInfo(owner, backup::texts::folderIsOwnBackupWarning(dir));
      return;
    // Both destination cases share one text, while a folder inside its backup gets a message
    // naming the folder.
    case backup::FolderOverlap::DestinationInsideFolder:
    case backup::FolderOverlap::DestinationIsFolder:
      DlgInfo(owner, backup::texts::destinationInsideFolder());
      return;
  }
}

// The option name sits on its own line between quotes, framed by the two translated sentences.
QString deletionQuestion(const QString& optionName) {
  return TFrm_MainVaze::tr("Confirmez la suppression de l'option de sauvegarde") +
         QStringLiteral("\n\" ") + optionName + QStringLiteral(" \"\n\n") +
         TFrm_MainVaze::tr("Cette suppression ne touche pas aux sauvegardes déjà réalisées...");
}
}  // namespace

void TFrm_MainVaze::Dxb_NewClick() {
  if (!commandAllowed()) return;
  QString name;
  QString folder;
  QString target;
  // The && chain opens each dialog only if the previous one was answered, so cancelling the name
  // skips both folder choices and nothing is stored.
  const bool answered = AskName(this, name, tr("Nom de la sauvegarde"), 0, false) &&
                        SelectFolder(this, folder, tr("Dossier à Sauvegarder"),
                                     QStringLiteral("SOVEDIR"), 0, false) &&
                        SelectFolder(this, target, tr("Destination de la sauvegarde"),
                                     QStringLiteral("SOVEDEST"), 0, true);
  if (!answered) {
    UpdateCommands();
    return;
  }
  name = UniqueOptionName(name);
  // The separators are added before the overlap check, so the check and the stored fields see the
  // same strings.
  folder = AddBackslash(folder);
  target = AddBackslash(target);
  warnOnOverlap(this, folder, target, name);

  // The lambda appends a new record and fills its three fields; storeOption posts it.
  storeOption([&] {
    Memd_S->append();
    Memd_S->setFieldValue(TOptionTable::Nom, name);
    Memd_S->setFieldValue(TOptionTable::Dir, folder);
    Memd_S->setFieldValue(TOptionTable::Dest, target);
  });
}

void TFrm_MainVaze::Dxb_ChangeDestClick() {
  if (!commandAllowed()) return;
  QString target;
  // IsOptionSelected is tested first, so currentOption() is read for the dialog title only when an
  // option is selected.
  if (!IsOptionSelected() ||
      !SelectFolder(this, target, tr("Destination de ") + Memd_S->currentOption().Nom,
                    QStringLiteral("SOVEDEST"), 0, false)) {
    UpdateCommands();
    return;
  }
  target = AddBackslash(target);
  // Read after the dialog, so the overlap check pairs the option's stored folder with the new
  // destination; Nom and Dir stay unchanged.
  const TBackupOption option = Memd_S->currentOption();
  warnOnOverlap(this, option.Dir, target, option.Nom);

  storeOption([&] {
    Memd_S->edit();
    Memd_S->setFieldValue(TOptionTable::Dest, target);
  });
}

// Busy stays set across setFields, post and processEvents, so commands reached through those
// events find the window busy; redraw of Dbg_S is unlocked only after the events are handled.
void TFrm_MainVaze::storeOption(const std::function<void()>& setFields) {
  Busy = true;
  LockRedraw(Dbg_S);
  setFields();
  Memd_S->post();
  QCoreApplication::processEvents();
  UnlockRedraw(Dbg_S, false);
  Busy = false;
  // Called directly once Busy is cleared, rather than waiting for the timer.
  Tmr_STimer();
}

void TFrm_MainVaze::DXb_DelClick() {
  if (!commandAllowed()) return;
  if (!IsOptionSelected() ||
      !DlgYesNo(this, deletionQuestion(Memd_S->currentOption().Nom), QString(), kFocusOnNo)) {
    UpdateCommands();
    return;
  }

  // Busy guards the deletion the same way storeOption guards a store.
  Busy = true;
  DeleteFocusedOption();
  Busy = false;
  Tmr_STimer();
}

void TFrm_MainVaze::Dxb_ConfVazeClick() {
  if (!commandAllowed()) return;
  // The item has already toggled when the click arrives, so its new state is stored; the run
  // command reads this key, defaulting to true, before asking its confirmation.
  WriteIniBool(QStringLiteral("CONFIG"), QStringLiteral("LANCESAUVEGARDE"),
               Dxb_ConfVaze->isChecked());
  UpdateCommands();
}

void TFrm_MainVaze::Dxb_AutoMiniClick() {
  if (!commandAllowed()) return;
  // This flag lives under BRELUNE, unlike the other preferences stored under CONFIG.
  WriteIniBool(QStringLiteral("BRELUNE"), QStringLiteral("AUTOMINISOVE"),
               Dxb_AutoMini->isChecked());
  UpdateCommands();
}

void TFrm_MainVaze::Dxb_VerifySaveClick() {
  if (!commandAllowed()) return;
  // The flag is held by the backup module, which the run command reads into each job's
  // verifyAfter.
  backup::SetVerifyAfterBackup(Dxb_VerifySave->isChecked());
  UpdateCommands();
}

void TFrm_MainVaze::Dxb_RakClick() {
  if (!commandAllowed()) return;
  // A shortcut that could not be written leaves the item checked until the
  // next opening of the menu, which shows the true state.
  if (Dxb_Rak->isChecked()) {
    CreateShortcuts(kShortcutName, platform::executablePath(),
                    tr("Brelune : Outil de sauvegarde de dossiers"), true, false);
  } else {
    // Unchecking deletes the desktop file built from DesktopDir and the shortcut's file name.
    FileOpeDelete(DesktopDir + ShortcutFileName(kShortcutName), false, false);
  }
  UpdateCommands();
}

}  // namespace brelune
