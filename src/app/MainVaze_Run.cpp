// The run command of the main window (F5, double click, "Lancer la
// sauvegarde sélectionnée").
//
// Not built yet: the handler only keeps the window's guard and refresh.
#include "MainVaze_Frm.h"

namespace brelune {

void TFrm_MainVaze::Nbt_SaveClick() {
  if (!commandAllowed()) return;
  UpdateCommands();
}

}  // namespace brelune
