// Durations held in date-times, counted from day zero (30 December 1899).
#include "BackupOption.h"

namespace brelune {

QDate DurationDayZero() { return QDate(1899, 12, 30); }

QDateTime DurationToDateTime(qint64 seconds) {
  return QDateTime(DurationDayZero(), QTime(0, 0)).addSecs(seconds);
}

qint64 DateTimeToDuration(const QDateTime& held) {
  return QDateTime(DurationDayZero(), QTime(0, 0)).secsTo(held);
}

}  // namespace brelune
