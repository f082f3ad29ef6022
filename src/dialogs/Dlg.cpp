// The entry procedures of the message box and the one box they share.
#include "Dlg.h"

#include "DlgSeam.h"
#include "Dlg_Frm.h"
#include "common/IniSettings.h"
#include "common/InputTools.h"
#include "common/widgets/WindowTools.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <functional>

namespace brelune {

bool Dlg_Running = false;
QColor ThemeColor = QColor::fromRgb(kInitialThemeColor);

namespace {

// How long DlgWait and DlgProgress let the box paint before returning.
constexpr int kModelessSettleMs = 500;

QPointer<TFrm_Dlg> g_box;
bool g_boxIsModal = false;
QPointer<QWidget> g_owner;
QPointer<QWidget> g_mainForm;

void enableAndRaise(QWidget* owner) {
  if (!owner) return;
  QWidget* window = owner->window();
  window->setEnabled(true);
  window->raise();
  window->activateWindow();
}

void raiseOnly(QWidget* owner) {
  if (!owner) return;
  owner->window()->raise();
  owner->window()->activateWindow();
}

// Frees the open box. A modal box is still inside its own loop: it is ended
// there and freed by the procedure that runs it.
void releaseBox() {
  if (!g_box) return;
  if (g_boxIsModal) {
    g_box->done(QDialog::Rejected);
  } else {
    delete g_box.data();
  }
  g_box = nullptr;
}

void DlgDiscard(QWidget* owner) {
  Dlg_Running = false;
  if (g_box) {
    releaseBox();
    enableAndRaise(owner);
  }
  g_box = nullptr;
  QCoreApplication::processEvents();
}

TFrm_Dlg* openBox(QWidget* owner, bool modeless, bool noSystemMenu) {
  DlgDiscard(owner);
  g_owner = owner;
  if (modeless && owner) owner->window()->setEnabled(false);
  // A modal box is a child window of its owner; a modeless one stands alone
  // so that disabling the owner leaves it usable.
  auto* box = new TFrm_Dlg(modeless || !owner ? nullptr : owner->window(), noSystemMenu);
  if (modeless) {
    box->ShownAt.start();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  }
  g_box = box;
  g_boxIsModal = !modeless;
  return box;
}

// Shows a modal box, lets AfterLoop read it, then frees it. Returns the
// dialog result (Accepted for mrOk, Rejected for mrCancel).
int runModal(TFrm_Dlg* box, const std::function<void(TFrm_Dlg&)>& afterLoop = {}) {
  QPointer<TFrm_Dlg> guard(box);
  DlgSeam::aboutToRun(*box);
  const int result = box->exec();
  if (guard && afterLoop) afterLoop(*box);
  QCoreApplication::processEvents();
  raiseOnly(g_owner);
  if (g_box == box) g_box = nullptr;
  delete guard.data();
  return result;
}

void showModeless(TFrm_Dlg* box) {
  box->applyContinueRule();
  SetStayOnTop(box, true);
  box->show();
  PauseWithMessages(kModelessSettleMs);
}

}  // namespace

void DlgSetMainForm(QWidget* form) { g_mainForm = form; }
QWidget* DlgMainForm() { return g_mainForm; }
TFrm_Dlg* DlgCurrent() { return g_box; }
QWidget* DlgOwner() { return g_owner; }

bool DlgYesNo(QWidget* owner, const QString& text, const QString& caption, int focusButton,
              int top, int left, bool noSystemMenu) {
  TFrm_Dlg* box = openBox(owner, false, noSystemMenu);
  box->DlgBuild(text, caption, DlgKind::dkQuestion, focusButton, -1, top, left, false);
  box->applyContinueRule();
  return runModal(box) == QDialog::Accepted;
}

bool DlgYesNoOnce(QWidget* owner, const QString& text, const QString& caption, int focusButton,
                  const QString& configKey, int top, int left, bool noSystemMenu) {
  TFrm_Dlg* box = openBox(owner, false, noSystemMenu);
  box->DlgBuild(text, caption, DlgKind::dkQuestion, focusButton, -1, top, left, false);
  box->showNePlus();
  box->applyContinueRule();
  bool dontAskAgain = false;
  const int result =
      runModal(box, [&dontAskAgain](TFrm_Dlg& shown) { dontAskAgain = shown.Chp_NePlus->isChecked(); });
  // The caller skips the question from now on, whatever the answer was.
  if (dontAskAgain) WriteIniBool(QStringLiteral("CONFIG"), configKey, false);
  return result == QDialog::Accepted;
}

void DlgInfo(QWidget* owner, const QString& text, int delaySeconds, int top, int left,
             bool noSystemMenu) {
  TFrm_Dlg* box = openBox(owner, false, noSystemMenu);
  box->DlgBuild(text, QString(), DlgKind::dkInfo, -1, delaySeconds, top, left, false);
  box->setUpInfoFooter(delaySeconds == -1);
  runModal(box);
}

int DlgChoice(QWidget* owner, const QString& text, const QString& button3Caption,
              const QString& button2Caption, const QString& button1Caption,
              const QString& caption, int top, int left, bool noSystemMenu) {
  TFrm_Dlg* box = openBox(owner, false, noSystemMenu);
  box->Choice = -1;
  const bool fourthButton = !button3Caption.trimmed().isEmpty();
  box->DlgBuild(text, caption, DlgKind::dkChoice, 0, -1, top, left, fourthButton);
  box->Nbt_3->setText(button3Caption);
  box->Nbt_2->setText(button2Caption);
  box->Nbt_1->setText(button1Caption);
  box->applyContinueRule();
  int choice = 0;
  const int result = runModal(box, [&choice](TFrm_Dlg& shown) { choice = shown.Choice; });
  return result == QDialog::Accepted ? choice : 0;
}

void DlgWait(QWidget* owner, const QString& text, const QString& caption, int top, int left,
             bool noSystemMenu) {
  TFrm_Dlg* box = openBox(owner, true, noSystemMenu);
  box->DlgBuild(text, caption, DlgKind::dkWait, -1, -1, top, left, false);
  showModeless(box);
}

void DlgProgress(QWidget* owner, const QString& text, const QString& caption, int top, int left,
                 bool noSystemMenu) {
  TFrm_Dlg* box = openBox(owner, true, noSystemMenu);
  box->DlgBuild(text, caption, DlgKind::dkProgress, -1, -1, top, left, false);
  box->centreGauge();
  Dlg_Running = true;
  showModeless(box);
  raiseOnly(owner);
}

bool DlgSetPercent(int percent) {
  if (!g_box || g_box->Pan_GGE->isHidden()) return false;
  g_box->gge_1->setValue(std::clamp(percent, 0, 100));
  g_box->gge_1->repaint();
  return true;
}

void DlgClose(QWidget* owner, int minShownMs) {
  if (g_box) {
    g_box->Tmr_Delai->stop();
    if (minShownMs != 0 && g_box->ShownAt.isValid()) {
      const qint64 elapsed = g_box->ShownAt.elapsed();
      // A plain sleep: the box must not react to anything meanwhile.
      if (elapsed < minShownMs) QThread::msleep(static_cast<unsigned long>(minShownMs - elapsed));
    }
    Dlg_Running = false;
    enableAndRaise(owner);
    releaseBox();
  }
  g_box = nullptr;
  while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
  QCoreApplication::processEvents();
}

}  // namespace brelune
