// The version counters (Memd_Idx): for each option name, the number used by
// its last versioned run, kept in the file "SauvegardeIdx.txt" (Nom;Idx).
// Copy and zip versions of one option share one counter and one number
// space: a number is taken only when neither its folder nor its archive
// exists in the destination.
#pragma once

#include "options/MemTable.h"

#include <QString>

namespace brelune::backup {

// One row of the counter table.
struct TVersionCounter {
  QString Nom;  // option name, matched ignoring case
  int Idx = 0;  // the version number of the option's last versioned run
  enum Field { FieldNom, FieldIdx };
  static constexpr int kNameWidth = 128;
};

class VersionCounters {
 public:
  // fileName: the counter file, DatasDir + "SauvegardeIdx.txt".
  explicit VersionCounters(QString fileName);

  // Chooses the number of the option's next versioned run in dest, stores
  // it and writes the file. The search starts at the stored number (1 for a
  // name without counter) and passes over numbers whose folder or archive
  // exists, going from 99998 back to 1 (99999 is never used). Raises
  // std::runtime_error when the file cannot be read or written, or when
  // every number is taken. A number that does not convert counts as none.
  int NextVersionIndex(const QString& dest, const QString& nom);

  const QString& fileName() const { return m_fileName; }

 private:
  void Memd_IdxAfterOpen();  // loads the file when it exists
  void Memd_IdxAfterPost();  // writes the whole table

  QString m_fileName;
  TMemTable m_table;  // Memd_Idx: Nom, Idx
};

}  // namespace brelune::backup
