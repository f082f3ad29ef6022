// TOptionTable: the option table Memd_S (and its scratch twin Memd_Ctrl),
// an in-memory table of the ten option fields kept in order of creation,
// written whole to "Sauvegardes.txt" in the data folder.
#pragma once

#include "BackupOption.h"
#include "MemTable.h"

namespace brelune {

class TOptionTable : public TMemTable {
  Q_OBJECT

 public:
  // Field positions, in stored order.
  enum Field { Nom, Dir, Dest, SousDos, Version, Exclus, Inclus, Type, Date, Dure, FieldCount };

  static constexpr int kNameWidth = 64;
  static constexpr int kPathWidth = 255;

  explicit TOptionTable(QObject* parent = nullptr);

  // Sets the delimiter to TAB (the order by RecId is the table's own) and
  // opens the table.
  void Memd_SBeforeOpen();
  // Gives a new row the values of a new option: empty strings, SousDos 1,
  // Version 0, Type 0, no Date and no Dure.
  static void Memd_SNewRecord(Row& row);

  // The option in a row, and the current one with its pending edit.
  TBackupOption option(int row) const;
  TBackupOption currentOption() const;

  // Reads DatasDir + "Sauvegardes.txt" when it exists; a bad piece or line
  // never stops the load. False when the file exists but cannot be read.
  bool loadList();
  // Writes the whole table to DatasDir + "Sauvegardes.txt"; false when the
  // write failed (the file on disk is then unchanged).
  bool saveList() const;
  // Posts a pending edit or insertion and writes the file; nothing is
  // written when there was nothing to post. True when it wrote the file.
  bool PostAndSave();
};

// DatasDir + "Sauvegardes.txt".
QString OptionListFile();

}  // namespace brelune
