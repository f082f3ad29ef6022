// The window's part of a backup run when there is no window: nothing is
// asked, the progress goes to standard error as one line rewritten at most
// once a second (only when it is a terminal), errors go to standard error,
// and a completed run is recorded in the option list as the window records
// it. SIGINT and SIGTERM ask the run to stop: it abandons cleanly, as after
// "Oui" to the abandon question.
#pragma once

#include "BackupHost.h"

#include "options/OptionTable.h"

#include <QString>

#include <cstdio>

namespace brelune::cli {

class ConsoleHost : public backup::BackupHost {
 public:
  // options: the loaded list, its current row the option that runs.
  ConsoleHost(TOptionTable& options, std::FILE* progressOut);
  ~ConsoleHost() override;

  void processMessages() override {}
  void showWait(const QString&) override {}
  void showProgress(const QString&) override {}
  void setPercent(int percent) override;
  void closeBox(int) override;
  bool progressRunning() override;
  bool askYesNo(const QString&) override { return true; }
  void showInfo(const QString&) override {}
  void showTimedInfo(const QString&, int) override {}
  void showError(const QString& text) override;
  void showTimePanel() override {}
  void setElapsedText(const QString& text) override { m_elapsed = text; }
  void setEstimateText(const QString& text) override { m_estimate = text; }
  void minimiseForRun() override {}
  void restoreAfterRun() override {}
  void setBusyCursor(bool) override {}
  void recordRun(const QDateTime& end, qint64 durationMs) override;

  const QString& lastError() const { return m_error; }

 private:
  TOptionTable& m_options;
  std::FILE* m_progressOut;  // null: no progress line
  QString m_elapsed, m_estimate, m_error;
  qint64 m_lastLineMs = -1;
  bool m_lineShown = false;
};

}  // namespace brelune::cli
