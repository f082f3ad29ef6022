/*
 * Pairs a wall-clock start time with a monotonic timer and formats durations as "hh:mm:ss".
 */
#include "RunClock.h"

namespace brelune::backup {

void RunClock::start() {
  m_startTime = QDateTime::currentDateTime();
  m_timer.start();
  m_skippedMs = 0;
}

QString RunClock::format(qint64 ms) {
  // A negative duration shows as 00:00:00; 90 061 000 ms is 25 h 1 min 1 s and shows "01:01:01".
  const qint64 seconds = ms < 0 ? 0 : ms / 1000;
  const auto twoDigits = [](qint64 value) { return QString::number(value).rightJustified(2, '0'); };
  return twoDigits(seconds / 3600 % 24) + ":" + twoDigits(seconds / 60 % 60) + ":" +
         twoDigits(seconds % 60);
}

}  // namespace brelune::backup
