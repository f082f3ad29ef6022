// TBackupOption: one backup option, a row of the option table. Null fields
// (an option that never ran has no Date and Dure) are empty optionals.
#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace brelune {

struct TBackupOption {
  QString Nom;
  QString Dir;
  QString Dest;
  std::optional<int> SousDos;
  std::optional<int> Version;
  QString Exclus;
  QString Inclus;
  std::optional<int> Type;
  std::optional<QDateTime> Date;
  // A time span held in a date-time: day zero is 30 December 1899.
  std::optional<QDateTime> Dure;

  // SousDos is 1: the backup includes sub-folders.
  bool includesSubFolders() const { return SousDos.value_or(0) == 1; }
  // Version is not zero: each run makes a new numbered backup.
  bool isVersioned() const { return Version.value_or(0) != 0; }
  // Type is not zero: the backup is one zip archive.
  bool isZip() const { return Type.value_or(0) != 0; }
};

// Day zero of the date-time calendar that holds durations.
QDate DurationDayZero();
// A duration as the date-time that holds it (whole seconds).
QDateTime DurationToDateTime(qint64 seconds);
// The seconds a duration date-time holds (0 for day zero at midnight).
qint64 DateTimeToDuration(const QDateTime& held);

}  // namespace brelune
