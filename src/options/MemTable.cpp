// The in-memory table: rows in RecId order, a current row and one pending
// edit buffer, published as a Qt item model.
#include "MemTable.h"

#include <QDateTime>

#include <algorithm>

namespace brelune {

TMemTable::TMemTable(QList<TFieldDef> fields, QObject* parent)
    : QAbstractTableModel(parent), m_fields(std::move(fields)) {}

int TMemTable::fieldIndex(const QString& name) const {
  for (int i = 0; i < m_fields.size(); ++i)
    if (m_fields[i].name.compare(name, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

void TMemTable::open() { m_open = true; }

// clearRows also drops any pending buffer and sets the current row to -1, so a closed table holds
// neither rows nor an edit.
void TMemTable::close() {
  clearRows();
  m_open = false;
}

// The range check comes before posting, so a call with a bad row leaves a pending edit open. A
// pending insert is posted even when the same row is asked for; posting it makes the new last row
// current, and then the requested row becomes current again.
bool TMemTable::setCurrentRow(int row) {
  if (row < 0 || row >= recordCount()) return false;
  if (hasPendingEdit()) post();
  if (row == m_current) return true;
  m_current = row;
  emit currentChanged(row);
  return true;
}

// 0 marks a row out of range; no row ever has it, since RecIds start at 1.
int TMemTable::recId(int row) const {
  return row >= 0 && row < m_recIds.size() ? m_recIds[row] : 0;
}

// RecIds are never reused: m_nextRecId only grows, even through deletes and clearRows, so
// reloading three rows twice gives them RecIds 4, 5 and 6 the second time.
int TMemTable::rowOfRecId(int id) const { return static_cast<int>(m_recIds.indexOf(id)); }

// While an edit or insert is pending the buffer answers, so an appended record shows its defaults
// before it has a row; with no current row and no pending edit the result is an invalid QVariant.
QVariant TMemTable::fieldValue(int field) const {
  if (field < 0 || field >= m_fields.size()) return {};
  if (hasPendingEdit()) return m_buffer[field];
  return value(m_current, field);
}

QVariant TMemTable::value(int row, int field) const {
  if (row < 0 || row >= recordCount() || field < 0 || field >= m_fields.size()) return {};
  return m_rows[row][field];
}

// A second call during an edit or insert returns true and keeps the buffer, so changes made so far
// are not lost; the stored row stays untouched until post.
bool TMemTable::edit() {
  if (m_state != State::Browse) return true;
  if (m_current < 0) return false;
  m_buffer = m_rows[m_current];
  m_state = State::Edit;
  return true;
}

// The buffer starts with every field null, and the defaults callback may fill it; no row exists
// and the current row does not move until post.
void TMemTable::append() {
  if (hasPendingEdit()) post();
  m_buffer = Row(m_fields.size());
  if (m_newRecord) m_newRecord(m_buffer);
  m_state = State::Insert;
  emit currentValuesChanged();
}

// Null input always converts, to a null value. The field index is not checked here. A string is
// cut to the width, so 70 characters in a 64-wide field keep the first 64. Integers are parsed
// from strings in base 10, so "12" gives 12 but "1.5" fails. A date field takes only a valid
// QDateTime, never a date string.
std::optional<QVariant> TMemTable::convert(int field, const QVariant& value) const {
  if (!value.isValid() || value.isNull()) return QVariant();
  const TFieldDef& def = m_fields[field];
  switch (def.kind) {
    case FieldKind::String: {
      QString text = value.toString();
      if (def.width > 0 && text.size() > def.width) text.truncate(def.width);
      return QVariant(text);
    }
    case FieldKind::Integer: {
      bool ok = false;
      const int number = value.typeId() == QMetaType::QString
                             ? value.toString().toInt(&ok, 10)
                             : value.toInt(&ok);
      if (!ok) return std::nullopt;
      return QVariant(number);
    }
    case FieldKind::DateTime:
      if (value.typeId() != QMetaType::QDateTime || !value.toDateTime().isValid())
        return std::nullopt;
      return value;
  }
  return std::nullopt;
}

bool TMemTable::setFieldValue(int field, const QVariant& value) {
  if (field < 0 || field >= m_fields.size()) return false;
  // Thanks to the short-circuit, edit() is only tried when auto-edit is on. If the value then
  // fails to convert, the edit that auto-edit started stays open.
  if (!hasPendingEdit() && !(m_autoEdit && edit())) return false;
  const std::optional<QVariant> stored = convert(field, value);
  if (!stored) return false;
  m_buffer[field] = *stored;
  emit currentValuesChanged();
  return true;
}

// In Browse state only the buffer is cleared and the signal sent. An Edit replaces the stored row
// and repaints its whole row in views. An Insert adds the row at the end with the next RecId and
// makes it current.
void TMemTable::post() {
  if (m_state == State::Edit) {
    m_rows[m_current] = m_buffer;
    m_state = State::Browse;
    emit dataChanged(index(m_current, 0), index(m_current, columnCount() - 1));
  } else if (m_state == State::Insert) {
    const int row = recordCount();
    beginInsertRows(QModelIndex(), row, row);
    m_rows.append(m_buffer);
    m_recIds.append(m_nextRecId++);
    endInsertRows();
    m_state = State::Browse;
    m_current = row;
    emit currentChanged(row);
  }
  m_buffer.clear();
  emit currentValuesChanged();
}

// A cancelled insert adds nothing, and the current row stays where it was.
void TMemTable::cancel() {
  if (!hasPendingEdit()) return;
  m_state = State::Browse;
  m_buffer.clear();
  emit currentValuesChanged();
}

bool TMemTable::deleteCurrent() {
  // Cancelling first means a pending insert is dropped rather than posted and then deleted.
  if (hasPendingEdit()) cancel();
  if (m_current < 0) return false;
  const int row = m_current;
  beginRemoveRows(QModelIndex(), row, row);
  m_rows.removeAt(row);
  m_recIds.removeAt(row);
  endRemoveRows();
  // With rows 0 to 2, deleting row 2 makes row 1 current, and deleting row 0 keeps index 0, which
  // is now the former row 1.
  m_current = recordCount() == 0 ? -1 : std::min(row, recordCount() - 1);
  emit currentChanged(m_current);
  emit currentValuesChanged();
  return true;
}

bool TMemTable::locate(const QString& name, const QString& wanted) {
  const int field = fieldIndex(name);
  if (field < 0) return false;
  // Only stored rows are searched, by their text: the integer 1 matches "1", and a null field
  // matches an empty Wanted. Moving there posts any pending edit.
  for (int row = 0; row < recordCount(); ++row) {
    if (m_rows[row][field].toString().compare(wanted, Qt::CaseInsensitive) == 0)
      return setCurrentRow(row);
  }
  return false;
}

void TMemTable::appendLoadedRow(const Row& row) {
  const int at = recordCount();
  beginInsertRows(QModelIndex(), at, at);
  Row stored = row;
  // Short rows are padded with nulls and long ones cut to the field count.
  stored.resize(m_fields.size());
  m_rows.append(stored);
  m_recIds.append(m_nextRecId++);
  endInsertRows();
}

// m_nextRecId is left as it is here, so RecIds keep counting after a reload.
void TMemTable::clearRows() {
  beginResetModel();
  m_rows.clear();
  m_recIds.clear();
  m_state = State::Browse;
  m_buffer.clear();
  m_current = -1;
  endResetModel();
  emit currentChanged(-1);
  emit currentValuesChanged();
}

int TMemTable::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : recordCount();
}

int TMemTable::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(m_fields.size());
}

QVariant TMemTable::data(const QModelIndex& index, int role) const {
  // Views see stored values only, so a pending edit shows once it is posted.
  if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
  return value(index.row(), index.column());
}

QVariant TMemTable::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
      section >= m_fields.size())
    return {};
  // An empty title falls back to the field name, so setting "" restores the name.
  return section < m_titles.size() && !m_titles[section].isEmpty() ? m_titles[section]
                                                                    : m_fields[section].name;
}

bool TMemTable::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value,
                              int role) {
  if (orientation != Qt::Horizontal || (role != Qt::EditRole && role != Qt::DisplayRole) ||
      section < 0 || section >= m_fields.size())
    return false;
  while (m_titles.size() <= section) m_titles.append(QString());
  m_titles[section] = value.toString();
  emit headerDataChanged(orientation, section, section);
  return true;
}

}  // namespace brelune
