// Window helpers on QWidget.
#include "common/widgets/WindowTools.h"

#include <QApplication>
#include <QThread>
#include <QWidget>

#include <algorithm>

namespace brelune {
namespace {

// This is one attempt plus twenty retries, and each failed attempt, the last included, is followed
// by a sleep, so a DelayMs of 50 waits up to 1050 ms.
constexpr int kFocusAttempts = 21;

void repaintTree(QWidget* widget) {
  // update() only schedules a paint, and recursing over direct children reaches every descendant.
  widget->update();
  for (QWidget* child : widget->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
    repaintTree(child);
}

void fitChildren(QWidget* parent, int clientWidth, int margin) {
  for (QWidget* child : parent->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    // Hidden controls and separate windows are skipped together with their children.
    if (!child->isVisibleTo(parent) || child->isWindow()) continue;
    // Example: with a client width of 400 and a Margin of 8, a child at x 300 that is 120 wide
    // reaches 420, so it becomes 400 - 8 - 300 = 92 wide.
    if (child->x() + child->width() >= clientWidth)
      child->resize(clientWidth - margin - child->x(), child->height());
    fitChildren(child, clientWidth, margin);
  }
}

}  // namespace

void LockRedraw(QWidget* Control) {
  if (Control) Control->setUpdatesEnabled(false);
}

void UnlockRedraw(QWidget* Control, bool Reshow) {
  if (!Control) return;
  Control->setUpdatesEnabled(true);
  repaintTree(Control);
  if (Reshow && Control->isVisible()) {
    Control->hide();
    Control->show();
  }
}

void FitControlsWidth(QWidget* Form, int Margin) {
  if (Form) fitChildren(Form, Form->contentsRect().width(), Margin);
}

void SetStayOnTop(QWidget* Window, bool OnTop) {
  if (!Window) return;
  QWidget* window = Window->window();
  // When there is nothing to change, returning here avoids re-creating the native window.
  if (window->windowFlags().testFlag(Qt::WindowStaysOnTopHint) == OnTop) return;
  const bool wasVisible = window->isVisible();
  // Changing the flags re-creates the native window, which hides it.
  window->setAttribute(Qt::WA_ShowWithoutActivating, true);
  window->setWindowFlag(Qt::WindowStaysOnTopHint, OnTop);
  if (wasVisible) window->show();
  // The attribute is cleared again so that later shows of the window activate it as usual.
  window->setAttribute(Qt::WA_ShowWithoutActivating, false);
}

void ForceFocus(QWidget* Control, int DelayMs) {
  if (!Control || !QApplication::activeWindow() || Control->hasFocus()) return;
  for (int attempt = 0; attempt < kFocusAttempts; ++attempt) {
    if (Control->focusPolicy() != Qt::NoFocus && Control->isVisible() && Control->isEnabled()) {
      Control->setFocus(Qt::OtherFocusReason);
      return;
    }
    // A negative DelayMs is treated as 0.
    QThread::msleep(static_cast<unsigned long>(std::max(DelayMs, 0)));
  }
}

}  // namespace brelune
