// The main window as the host of a backup or restore run: the message boxes
// of the dialogs, the time panel, minimising during the run when the user
// asked for it, and the recording of a successful backup in the option list.
#pragma once

#include "BackupHost.h"

namespace brelune {

class TFrm_MainVaze;

class TBackupWindowHost : public backup::BackupHost {
 public:
  // abandonQuestion: what a close request asks during the run (the run's
  // own abandon question).
  TBackupWindowHost(TFrm_MainVaze& window, QString abandonQuestion);
  ~TBackupWindowHost() override;

  void processMessages() override;
  void showWait(const QString& text) override;
  void showProgress(const QString& text) override;
  void setPercent(int percent) override;
  void closeBox(int delayMs) override;
  bool progressRunning() override;
  bool askYesNo(const QString& text) override;
  void showInfo(const QString& text) override;
  void showTimedInfo(const QString& text, int seconds) override;
  void showError(const QString& text) override;
  void showTimePanel() override;
  void setElapsedText(const QString& text) override;
  void setEstimateText(const QString& text) override;
  void minimiseForRun() override;
  void restoreAfterRun() override;
  void setBusyCursor(bool busy) override;
  void recordRun(const QDateTime& end, qint64 durationMs) override;

  // A close request of the window during the run (TRunCloseGuard): while
  // the progress box is up, its abandon question is asked now, and "Oui"
  // makes the run abandon at its next check, without asking again. Outside
  // the progress box (before the copy starts, during the clean-up of an
  // abandon, at the end message) there is nothing to ask: the window closes
  // when the run has ended. True when the window is to close.
  bool askAbandonOnClose();
  bool abandonConfirmed() const override { return m_abandonConfirmed; }

 private:
  TFrm_MainVaze& m_window;
  QString m_abandonQuestion;
  bool m_busyCursor = false;
  // The progress box as last shown, to show it again after a "Non".
  bool m_progressShown = false;
  QString m_progressText;
  int m_percent = 0;
  bool m_inQuestion = false;
  bool m_abandonConfirmed = false;
};

}  // namespace brelune
