// The history and restore commands of the main window and the check item of
// the restore warning.
//
// Not built yet: each handler only keeps the window's guard and refresh.
#include "MainVaze_Frm.h"

namespace brelune {

void TFrm_MainVaze::Dxb_gesHistoClick() {
  if (!commandAllowed()) return;
  UpdateCommands();
}

void TFrm_MainVaze::Dxb_HistoClick() {
  if (!commandAllowed()) return;
  UpdateCommands();
}

void TFrm_MainVaze::Dxb_DerConfClick() {
  if (!commandAllowed()) return;
  UpdateCommands();
}

}  // namespace brelune
