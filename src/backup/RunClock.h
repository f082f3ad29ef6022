// The clock of a backup run: when it started, how long it has run, and the
// "hh:nn:ss" text of the time labels (hours of the day: a run longer than a
// day shows its hours modulo 24).
#pragma once

#include <QDateTime>
#include <QElapsedTimer>
#include <QString>

namespace brelune::backup {

class RunClock {
 public:
  void start();
  QDateTime startTime() const { return m_startTime; }
  // Monotonic, so a change of the system clock during a run does not matter.
  qint64 elapsedMs() const { return m_timer.elapsed() + m_skippedMs; }
  // Lets time pass without waiting: tests of the time rules use it.
  void skip(qint64 ms) { m_skippedMs += ms; }

  static QString format(qint64 ms);

 private:
  QDateTime m_startTime;
  QElapsedTimer m_timer;
  qint64 m_skippedMs = 0;
};

}  // namespace brelune::backup
