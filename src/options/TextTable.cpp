// Writing and reading the text-table format.
#include "TextTable.h"

#include "common/LocaleStore.h"
#include "platform/CodePages.h"
#include "platform/Durability.h"

#include <QDateTime>
#include <QFile>
#include <QStringList>

namespace brelune {
namespace {

// Lines always end in CR LF, whatever the platform.
const QString kLineEnd = QStringLiteral("\r\n");

QString fieldText(const TFieldDef& def, const QVariant& value, QChar delimiter) {
  // A null value becomes an empty piece, which the reader skips, so a null field is read back as
  // null.
  if (!value.isValid() || value.isNull()) return QString();
  switch (def.kind) {
    case FieldKind::Integer:
      return QString::number(value.toInt());
    case FieldKind::DateTime:
      return FormatDateTime(value.toDateTime());
    case FieldKind::String:
      break;
  }
  QString text = value.toString();
  // With ";" as delimiter, "a;b" is written as "a b"; only string fields are filtered.
  for (QChar& c : text) {
    if (c == u'\t' || c == u'\r' || c == u'\n' || c == delimiter) c = u' ';
  }
  return text;
}

// Lines end at CR, LF or CR LF; a NUL ends the text; nothing follows the
// last terminator.
QStringList splitLines(const QString& text) {
  QStringList lines;
  QString line;
  // Pending notes text after the last terminator, so "a\r\nb\r\n" gives ["a","b"] with no empty
  // third line, while "a\n\nb" and "a\r\rb" both give ["a","","b"].
  bool pending = false;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c == u'\0') break;
    if (c == u'\r' || c == u'\n') {
      lines.append(line);
      line.clear();
      pending = false;
      if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
      continue;
    }
    line.append(c);
    pending = true;
  }
  if (pending) lines.append(line);
  return lines;
}

// Pieces left to right; splitting stops when the rest of the line is empty,
// so a line that ends with the delimiter has no empty last piece.
QStringList splitPieces(const QString& line, QChar delimiter) {
  QStringList pieces;
  qsizetype start = 0;
  // With TAB, "x\t\ty\t" gives ["x","","y"], and an empty line gives no pieces at all.
  while (start < line.size()) {
    const qsizetype end = line.indexOf(delimiter, start);
    if (end < 0) {
      pieces.append(line.mid(start));
      break;
    }
    pieces.append(line.mid(start, end - start));
    start = end + 1;
  }
  return pieces;
}

QVariant pieceValue(const TFieldDef& def, const QString& piece) {
  switch (def.kind) {
    case FieldKind::String:
      return piece;
    case FieldKind::Integer: {
      bool ok = false;
      const int number = piece.toInt(&ok, 10);
      // An invalid QVariant marks a piece that did not convert; a string piece always converts.
      return ok ? QVariant(number) : QVariant();
    }
    case FieldKind::DateTime: {
      const std::optional<QDateTime> date = ParseDateTime(piece);
      return date ? QVariant(*date) : QVariant();
    }
  }
  return {};
}

}  // namespace

QByteArray TableToText(const TMemTable& table) {
  const QChar delimiter = table.delimiter();
  QStringList names;
  // The header follows the table's field order, so the file's columns always do too.
  for (const TFieldDef& def : table.fields()) names.append(def.name);
  QString text = names.join(delimiter) + kLineEnd;
  for (int row = 0; row < table.recordCount(); ++row) {
    QStringList values;
    for (int field = 0; field < table.fields().size(); ++field)
      values.append(fieldText(table.fields()[field], table.value(row, field), delimiter));
    text += values.join(delimiter) + kLineEnd;
  }
  return text.toUtf8();
}

bool SaveTableToText(const TMemTable& table, const QString& fileName) {
  // An unopened table is refused, so the file is never replaced with a bare header. encodeName
  // gives the file system's 8-bit form of the name.
  if (!table.isOpen()) return false;
  const QByteArray bytes = TableToText(table);
  return platform::replaceFileContent(QFile::encodeName(fileName).toStdString(), bytes.constData(),
                                      std::size_t(bytes.size()));
}

TextTableLoad LoadTableFromBytes(TMemTable& table, const QByteArray& bytes) {
  TextTableLoad load;
  // Read is set at once because the bytes are already in hand; only an open failure in
  // LoadTableFromText reports false.
  load.read = true;
  const QStringList lines = splitLines(platform::decodeDataText(bytes));
  // Empty bytes, or bytes that start with NUL, give no lines, and the rows and current row stay as
  // they were.
  if (lines.isEmpty()) return load;

  table.clearRows();
  if (!table.isOpen()) table.open();
  const QChar delimiter = table.delimiter();
  QList<int> columns;
  for (const QString& name : splitPieces(lines.first(), delimiter))
    columns.append(table.fieldIndex(name));

  for (qsizetype i = 1; i < lines.size(); ++i) {
    // Every line after the header becomes a row, so a blank line adds a row of nulls.
    TMemTable::Row row(table.fields().size());
    const QStringList pieces = splitPieces(lines[i], delimiter);
    for (qsizetype n = 0; n < pieces.size(); ++n) {
      if (n >= columns.size()) {
        ++load.surplusPieces;
        continue;
      }
      const int field = columns[n];
      // An empty piece leaves its field null and is not counted as unconverted.
      if (field < 0 || pieces[n].isEmpty()) continue;
      const QVariant value = pieceValue(table.fields()[field], pieces[n]);
      if (!value.isValid()) {
        ++load.unconvertedPieces;
        continue;
      }
      // Convert also cuts strings to the field width, as an edit would.
      row[field] = *table.convert(field, value);
    }
    table.appendLoadedRow(row);
    ++load.rowsRead;
  }
  // With only a header line there is no row, so first() fails and the current row stays -1.
  table.first();
  return load;
}

TextTableLoad LoadTableFromText(TMemTable& table, const QString& fileName) {
  QFile file(fileName);
  // When the open fails, the default result has read false and the table is untouched.
  if (!file.open(QIODevice::ReadOnly)) return {};
  return LoadTableFromBytes(table, file.readAll());
}

}  // namespace brelune
