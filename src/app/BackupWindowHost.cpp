/*
 * Implements the backup host on top of the main window. Each call from a backup or restore run
 * goes either to the dialog helpers (wait, progress, percent, yes/no, info) or straight to the
 * window's own widgets (time panel, minimise, cursor, option list). The host remembers the
 * progress box as last shown, its text and its percent, so askAbandonOnClose can close it to ask
 * its question and bring it back unchanged after a "Non". Once the abandon is confirmed,
 * progressRunning reports false and askAbandonOnClose answers true without asking again. The
 * override cursor is pushed at most once and is popped again by the destructor.
 */
#include "BackupWindowHost.h"

#include "MainVaze_Frm.h"
#include "RunChecks.h"

#include "dialogs/Dlg.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QLabel>


namespace brelune {
namespace {

// Placement arguments of the message box: on the window that asks, or on
// the main form.
constexpr int kOnOwner = 0;
// The main-form placement is used by the progress box and by every info or error box.
constexpr int kOnMainForm = -1;
// Passed to DlgYesNo as its focus argument.
constexpr int kFocusOui = 1;

}  // namespace

TBackupWindowHost::TBackupWindowHost(TFrm_MainVaze& window, QString abandonQuestion)
    : m_window(window), m_abandonQuestion(std::move(abandonQuestion)) {}

// A run that ends with the busy cursor still set, including one left through an exception, gets
// the normal cursor back here.
TBackupWindowHost::~TBackupWindowHost() { setBusyCursor(false); }

void TBackupWindowHost::processMessages() { QCoreApplication::processEvents(); }

void TBackupWindowHost::showWait(const QString& text) {
  DlgWait(&m_window, text, QString(), kOnOwner, kOnOwner);
}

void TBackupWindowHost::showProgress(const QString& text) {
  // Kept so askAbandonOnClose can show the same box again after its question.
  m_progressShown = true;
  m_progressText = text;
  DlgProgress(&m_window, text, QString(), kOnMainForm, kOnMainForm, true);
}

void TBackupWindowHost::setPercent(int percent) {
  m_percent = percent;
  DlgSetPercent(percent);
}

void TBackupWindowHost::closeBox(int delayMs) {
  m_progressShown = false;
  DlgClose(&m_window, delayMs);
}

// False as soon as the abandon is confirmed, even while the dialog flag is still set, so the run
// stops at its next check.
bool TBackupWindowHost::progressRunning() { return Dlg_Running && !m_abandonConfirmed; }

bool TBackupWindowHost::askYesNo(const QString& text) {
  // Set only while the question is up, so a close request that comes through the event loop during
  // it is refused.
  m_inQuestion = true;
  const bool yes = DlgYesNo(&m_window, text, QString(), kFocusOui, kOnOwner, kOnOwner);
  m_inQuestion = false;
  return yes;
}

bool TBackupWindowHost::askAbandonOnClose() {
  if (m_abandonConfirmed || !m_progressShown) return true;
  // A question of the run is up already: the user answers that one first.
  if (m_inQuestion) return false;
  // The box is closed for the question and, after a "Non", shown again with its saved text and
  // percent: a run at 40 percent comes back at 40.
  const int percent = m_percent;
  closeBox(0);
  if (askYesNo(m_abandonQuestion)) {
    m_abandonConfirmed = true;
    return true;
  }
  showProgress(m_progressText);
  setPercent(percent);
  return false;
}

void TBackupWindowHost::showInfo(const QString& text) {
  // A time of -1 is the untimed form of DlgInfo; showTimedInfo passes its seconds in its place.
  DlgInfo(&m_window, text, -1, kOnMainForm, kOnMainForm);
}

void TBackupWindowHost::showTimedInfo(const QString& text, int seconds) {
  DlgInfo(&m_window, text, seconds, kOnMainForm, kOnMainForm);
}

void TBackupWindowHost::showError(const QString& text) {
  // Errors are shown the same way as plain information.
  DlgInfo(&m_window, text, -1, kOnMainForm, kOnMainForm);
}

void TBackupWindowHost::showTimePanel() { m_window.Pan_Tempo->show(); }

void TBackupWindowHost::setElapsedText(const QString& text) {
  m_window.Lab_Ekoul->setText(text);
  // Repainted at once because the run may not return to the event loop between two updates.
  m_window.Lab_Ekoul->repaint();
}

void TBackupWindowHost::setEstimateText(const QString& text) {
  m_window.Lab_Estim->setText(text);
  m_window.Lab_Estim->repaint();
}

void TBackupWindowHost::minimiseForRun() {
  if (m_window.Dxb_AutoMini->isChecked()) m_window.showMinimized();
}

void TBackupWindowHost::restoreAfterRun() {
  if (m_window.isMinimized() || m_window.isHidden()) m_window.ActivateFromOtherInstance();
}

void TBackupWindowHost::setBusyCursor(bool busy) {
  // Only a real change touches the cursor, so each setOverrideCursor is matched by exactly one
  // restoreOverrideCursor.
  if (busy == m_busyCursor) return;
  m_busyCursor = busy;
  if (busy)
    QApplication::setOverrideCursor(Qt::WaitCursor);
  else
    QApplication::restoreOverrideCursor();
}

void TBackupWindowHost::recordRun(const QDateTime& end, qint64 durationMs) {
  backup::recordRunInList(*m_window.Memd_S, end, durationMs);
  // Lets the option list show the new date and duration at once.
  processMessages();
}

}  // namespace brelune
