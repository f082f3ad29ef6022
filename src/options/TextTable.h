// The text-table file of an in-memory table: a header line of field names,
// then one line per row, fields joined by the table's delimiter, every line
// ended by CR LF, no quoting, dates in the user's short date format (and the
// time when it is not midnight). Written in UTF-8; read as UTF-8, or as
// Windows-1252 when the bytes are not valid UTF-8.
#pragma once

#include "MemTable.h"

#include <QByteArray>
#include <QString>

namespace brelune {

// What a load met besides plain rows.
struct TextTableLoad {
  // False when the file could not be read (the table is then unchanged).
  bool read = false;
  int rowsRead = 0;
  // Pieces that did not convert to their field (the field stays empty).
  int unconvertedPieces = 0;
  // Pieces beyond the header's columns (ignored).
  int surplusPieces = 0;
};

// The file's bytes for the table: header and every row.
QByteArray TableToText(const TMemTable& table);

// Writes the table atomically (a temporary file in the same folder, then a
// rename), creating or replacing the file. False when the table is not open
// or the write failed (the old file is then unchanged). TAB, CR, LF and the
// delimiter inside values are written as spaces, so no value can break the
// file.
bool SaveTableToText(const TMemTable& table, const QString& fileName);

// Reads the text into the table. A text with no line leaves the table as it
// is; otherwise the table is emptied and filled. Columns may come in any
// order; unknown columns are ignored; a piece that does not convert leaves
// its field empty and a line with too many pieces keeps its known columns,
// so no row is ever dropped. The first row becomes current.
TextTableLoad LoadTableFromBytes(TMemTable& table, const QByteArray& bytes);

// LoadTableFromBytes on the content of a file.
TextTableLoad LoadTableFromText(TMemTable& table, const QString& fileName);

}  // namespace brelune
