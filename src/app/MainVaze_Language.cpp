// The language items and the help command of the main window.
//
// Not built yet: each handler only keeps the window's guard and refresh.
#include "MainVaze_Frm.h"

namespace brelune {

void TFrm_MainVaze::Chp_FrenchClick() {
  if (!commandAllowed()) return;
  UpdateCommands();
}

void TFrm_MainVaze::Chp_EngClick() {
  if (!commandAllowed()) return;
  UpdateCommands();
}

void TFrm_MainVaze::Dxb_HelpClick() {
  if (!commandAllowed()) return;
  UpdateCommands();
}

}  // namespace brelune
