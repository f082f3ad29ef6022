// Queued answers for modal message boxes, used by widget tests.
#include "DlgSeam.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QQueue>
#include <QTimer>

namespace brelune::DlgSeam {
namespace {

// Handlers queued by answerNext; each modal box takes at most one, in the order they were queued.
QQueue<Handler> g_queue;
Handler g_fallback;
// aboutToRun appends to it for every modal box, answered or not; only reset clears it.
QList<ShownBox> g_shown;

// Any number other than 1, 2 or 3 gives Nbt_0, so clickChoice(0) presses "Abandonner".
QPushButton* choiceButton(TFrm_Dlg& box, int n) {
  switch (n) {
    case 1:
      return box.Nbt_1;
    case 2:
      return box.Nbt_2;
    case 3:
      return box.Nbt_3;
    default:
      return box.Nbt_0;
  }
}

}  // namespace

void answerNext(Handler handler) { g_queue.enqueue(std::move(handler)); }
void setFallback(Handler handler) { g_fallback = std::move(handler); }
int pending() { return static_cast<int>(g_queue.size()); }

void reset() {
  g_queue.clear();
  g_fallback = nullptr;
  g_shown.clear();
}

const QList<ShownBox>& shown() { return g_shown; }

Handler clickYes() {
  return [](TFrm_Dlg& box) { box.Nbt_1->click(); };
}
Handler clickNo() {
  return [](TFrm_Dlg& box) { box.Nbt_0->click(); };
}
Handler clickOk() {
  return [](TFrm_Dlg& box) { box.Nbt_0->click(); };
}
Handler clickChoice(int n) {
  return [n](TFrm_Dlg& box) { choiceButton(box, n)->click(); };
}
Handler pressKey(int qtKey) {
  return [qtKey](TFrm_Dlg& box) {
    QWidget* target = box.focusWidget() ? box.focusWidget() : &box;
    QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, qtKey, Qt::NoModifier);
    // The press may already have closed the box (Esc in a question, any key in an information
    // box); in that case no release is sent.
    if (box.isVisible()) QApplication::sendEvent(target, &release);
  };
}
Handler pressEscape() { return pressKey(Qt::Key_Escape); }
Handler closeBox() {
  return [](TFrm_Dlg& box) { box.close(); };
}
Handler tickNePlusThen(Handler then) {
  return [then = std::move(then)](TFrm_Dlg& box) {
    box.Chp_NePlus->click();
    then(box);
  };
}

void aboutToRun(TFrm_Dlg& box) {
  g_shown.append({box.Kind, box.windowTitle(), box.text()});
  // A queued handler wins over the fallback. The fallback is never used up, so it answers every
  // later box that finds the queue empty.
  Handler handler = !g_queue.isEmpty() ? g_queue.dequeue() : g_fallback;
  if (!handler) return;
  // The handler waits for the next turn of the event loop, so it runs once the box is inside its
  // own loop; the guard skips it if the box is deleted first.
  QPointer<TFrm_Dlg> guard(&box);
  QTimer::singleShot(0, &box, [guard, handler] {
    if (guard) handler(*guard);
  });
}

}  // namespace brelune::DlgSeam
