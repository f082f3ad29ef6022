// The progress shown during a backup run: the progress box with its bar, the
// elapsed time and the estimated total time under the option list, and the
// abandon question when a key was pressed in the progress box. Shared by the
// copy and zip backups and the restores.
#pragma once

#include "RunClock.h"
#include "RunHost.h"

#include <QString>

#include <functional>

namespace brelune::backup {

class RunProgress {
 public:
  // abandonText is the question asked when a key was pressed in the box.
  RunProgress(RunHost& host, QString abandonText);

  // Start of the run: the clock starts, both labels read "00:00:00" and the
  // time panel shows.
  void start();
  // Opens the progress box with text and minimises when asked for.
  void open(const QString& text);
  // After item i of n of a copy: the bar and the times (at most every few
  // milliseconds, and whenever the percentage changes), then the stop
  // request. True when the user confirmed abandoning.
  bool afterItem(qint64 i, qint64 n);
  // A percentage reported by the zip component, then the stop request. True
  // when the user confirmed abandoning.
  bool zipPercent(int percent);
  // End of the run, in every case: the application restored, the box closed.
  void close();

  // The end of an abandoned run: the wait box is up while cleanUp removes
  // the partial backup.
  void cleanUpAbandoned(const std::function<void()>& cleanUp);
  const RunClock& clock() const { return m_clock; }
  RunClock& clock() { return m_clock; }

 private:
  bool stopRequested(int percent);

  RunHost& m_host;
  RunClock m_clock;
  QString m_abandonText;
  QString m_text;
  int m_shownPercent = -1;
  qint64 m_lastRefreshMs = 0;
};

}  // namespace brelune::backup
