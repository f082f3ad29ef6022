// The option commands of the main window (new option, change of
// destination, deletion) and the preference check items.
//
// Not built yet: each handler only keeps the window's guard and refresh, so
// the menu items and keys exist and do nothing until these commands land.
#include "MainVaze_Frm.h"

namespace brelune {

void TFrm_MainVaze::Dxb_NewClick() {
  if (!commandAllowed()) return;
  UpdateCommands();
}

void TFrm_MainVaze::Dxb_ChangeDestClick() {
  if (!commandAllowed()) return;
  UpdateCommands();
}

void TFrm_MainVaze::DXb_DelClick() {
  if (!commandAllowed()) return;
  UpdateCommands();
}

void TFrm_MainVaze::Dxb_ConfVazeClick() {
  if (!commandAllowed()) return;
  UpdateCommands();
}

void TFrm_MainVaze::Dxb_AutoMiniClick() {
  if (!commandAllowed()) return;
  UpdateCommands();
}

void TFrm_MainVaze::Dxb_RakClick() {
  if (!commandAllowed()) return;
  UpdateCommands();
}

}  // namespace brelune
