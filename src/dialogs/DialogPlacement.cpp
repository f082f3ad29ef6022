/*
 * Computes dialog positions from plain geometry and applies them. A dialog is first centred over
 * the main window or its owner, may then be moved by an offset from the owner, and is finally
 * clamped onto the monitor that holds its centre.
 */
#include "DialogPlacement.h"

#include "Dlg.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace brelune {

QPoint keepInside(QPoint topLeft, QSize frameSize, const QRect& available) {
  // Example: with an available right edge of 1919 and a frame 400 wide, an x of 1700 becomes
  // min(1700, 1520) = 1520.
  int x = std::min(topLeft.x(), available.right() + 1 - frameSize.width());
  int y = std::min(topLeft.y(), available.bottom() + 1 - frameSize.height());
  // The maximum comes after the minimum, so the left and top edges win.
  x = std::max(x, available.left());
  y = std::max(y, available.top());
  return {x, y};
}

QPoint centredOver(const QRect& area, QSize frameSize) {
  // Example: an area with left 100 and width 800 and a frame 400 wide give an x of 300.
  return {area.left() + (area.width() - frameSize.width()) / 2,
          area.top() + (area.height() - frameSize.height()) / 2};
}

QWidget* mainForm() {
  // A main form registered with the message box comes first.
  if (QWidget* registered = DlgMainForm()) return registered;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (qobject_cast<QMainWindow*>(widget) != nullptr && widget->isVisible()) return widget;
  }
  return nullptr;
}

void centreOnMainForm(QWidget* dialog, QWidget* owner) {
  QWidget* over = mainForm();
  if (over == nullptr && owner != nullptr) over = owner->window();
  if (over == nullptr) return;
  dialog->move(centredOver(over->frameGeometry(), dialog->frameGeometry().size()));
}

bool placeByOffset(QWidget* dialog, QWidget* owner, int offset, int minOwnerCoord) {
  centreOnMainForm(dialog, owner);
  if (offset == 0 || owner == nullptr) return false;
  const QPoint ownerPos = owner->window()->pos();
  if (ownerPos.y() <= minOwnerCoord || ownerPos.x() <= minOwnerCoord) return false;
  dialog->move(ownerPos + QPoint(offset, offset));
  keepOnItsScreen(dialog);
  return true;
}

void keepOnItsScreen(QWidget* dialog) {
  QScreen* screen = QGuiApplication::screenAt(dialog->frameGeometry().center());
  // screenAt gives nullptr when the centre lies on no screen, and the dialog's own screen is used
  // then.
  if (screen == nullptr) screen = dialog->screen();
  if (screen == nullptr) return;
  dialog->move(
      keepInside(dialog->pos(), dialog->frameGeometry().size(), screen->availableGeometry()));
}

}  // namespace brelune
