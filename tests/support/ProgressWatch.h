// Acting on the progress box of a run that a key started: the run holds the
// event loop, so the test acts from a timer while the box is up.
#pragma once

#include "Dlg.h"
#include "Dlg_Frm.h"

#include <QObject>
#include <QTimer>

#include <functional>

namespace brelune::test {

// Calls check at each turn of the event loop while the progress box is up
// and running, until check returns true; sawProgress is set once the box
// was seen. The timer belongs to owner.
inline void watchProgressBox(QObject* owner, bool& sawProgress, std::function<bool()> check) {
  sawProgress = false;
  auto* poll = new QTimer(owner);
  QObject::connect(poll, &QTimer::timeout, poll, [&sawProgress, poll, check] {
    TFrm_Dlg* box = DlgCurrent();
    if (!box || box->Kind != DlgKind::dkProgress || !Dlg_Running) return;
    sawProgress = true;
    if (check()) poll->deleteLater();
  });
  poll->start(0);
}

// A key pressed in the progress box: it stops running, and the run asks its
// abandon question.
inline void stopAtProgressBox(QObject* owner, bool& sawProgress) {
  watchProgressBox(owner, sawProgress, [] {
    Dlg_Running = false;
    return true;
  });
}

}  // namespace brelune::test
