// The language items of the main window ("Français", "Anglais") and the help
// command. The two items form a group in which both may be up; a click on
// the item already checked only checks it again.
#include "MainVaze_Frm.h"

#include "Dlg.h"
#include "i18n/Localizer.h"
#include "i18n/ui/HelpWindow.h"
#include "i18n/ui/LanguageSwitch.h"

#include <QAction>
#include <QCoreApplication>

namespace brelune {
namespace {

// The click unchecked an item that was checked: it is checked again, with
// Busy set so that no command runs meanwhile.
bool keptChecked(TFrm_MainVaze& window, QAction* item) {
  if (item->isChecked()) return false;
  window.Busy = true;
  item->setChecked(true);
  window.Busy = false;
  return true;
}

}  // namespace

void TFrm_MainVaze::Chp_FrenchClick() {
  if (!commandAllowed()) return;
  if (keptChecked(*this, Chp_French)) return;
  Busy = true;
  Chp_Eng->setChecked(false);
  SwitchLanguageWithWaitBox(this, QStringLiteral("NTV"));
  Chp_French->setChecked(true);
  Busy = false;
  UpdateCommands();
}

void TFrm_MainVaze::Chp_EngClick() {
  if (!commandAllowed()) return;
  if (keptChecked(*this, Chp_Eng)) return;
  if (CurrentLang == QStringLiteral("ENG")) {
    UpdateCommands();
    return;
  }
  Busy = true;
  Chp_French->setChecked(false);
  SwitchLanguageWithWaitBox(this, QStringLiteral("ENG"));
  Chp_Eng->setChecked(true);
  Busy = false;
  UpdateCommands();
}

void TFrm_MainVaze::Dxb_HelpClick() {
  if (!commandAllowed() || DlgCurrent()) return;
  ShowHelpContext(HelpContextOf(this));
}

}  // namespace brelune
