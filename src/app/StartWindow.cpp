/*
 * A plain top-level window of 640 by 480 titled "Brelune"; bringToFront clears only the minimised
 * flag before showing, raising and activating it, and Esc closes it.
 */
#include "StartWindow.h"

#include <QKeyEvent>

namespace brelune {

StartWindow::StartWindow(QWidget* parent) : QWidget(parent) {
  setWindowTitle(QStringLiteral("Brelune"));
  resize(640, 480);
}

void StartWindow::bringToFront() {
  setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
  show();
  raise();
  activateWindow();
}

void StartWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

}  // namespace brelune
