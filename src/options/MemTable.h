// TMemTable: an in-memory table with named, typed fields, rows numbered by
// RecId in the order they were added, a current row, and the edit/insert
// buffer of a data set (Edit or Append, then Post or Cancel). It is also a
// Qt item model (one column per field), so a view can show it through a
// sorting proxy. Null fields are invalid QVariants.
#pragma once

#include <QAbstractTableModel>
#include <QChar>
#include <QList>
#include <QStringList>
#include <QString>
#include <QVariant>
#include <QVector>

#include <functional>
#include <optional>

namespace brelune {

enum class FieldKind { String, Integer, DateTime };

struct TFieldDef {
  QString name;
  FieldKind kind = FieldKind::String;
  // Strings longer than this are cut when stored (0: no limit).
  int width = 0;
};

class TMemTable : public QAbstractTableModel {
  Q_OBJECT

 public:
  enum class State { Browse, Edit, Insert };
  using Row = QVector<QVariant>;

  explicit TMemTable(QList<TFieldDef> fields, QObject* parent = nullptr);

  // Fields, in stored order.
  const QList<TFieldDef>& fields() const { return m_fields; }
  // Index of the field named Name, ignoring case; -1 when there is none.
  int fieldIndex(const QString& name) const;

  // Delimiter of the table's text file (TAB or ";").
  QChar delimiter() const { return m_delimiter; }
  void setDelimiter(QChar delimiter) { m_delimiter = delimiter; }

  bool isOpen() const { return m_open; }
  void open();
  // Closing drops every row and any pending edit.
  void close();

  int recordCount() const { return static_cast<int>(m_rows.size()); }
  // Row index of the current record, -1 when the table is empty.
  int currentRow() const { return m_current; }
  // Makes Row current, posting a pending edit first; false when out of range.
  bool setCurrentRow(int row);
  bool first() { return setCurrentRow(0); }
  // RecId of a row (1, 2, 3 ... in the order rows were added).
  int recId(int row) const;
  // Row index of the record with this RecId, -1 when there is none.
  int rowOfRecId(int recId) const;

  // Value of a field of the current record, the pending buffer included.
  QVariant fieldValue(int field) const;
  QVariant fieldValue(const QString& name) const { return fieldValue(fieldIndex(name)); }
  // Stored value of any row (no pending buffer).
  QVariant value(int row, int field) const;

  State state() const { return m_state; }
  bool hasPendingEdit() const { return m_state != State::Browse; }
  // When editing is allowed (the data source's auto-edit), setFieldValue
  // starts an edit of the current record by itself.
  void setAutoEdit(bool autoEdit) { m_autoEdit = autoEdit; }
  bool autoEdit() const { return m_autoEdit; }

  // Starts editing the current record; false when there is none.
  bool edit();
  // Starts a new record at the end, filled by the new-record defaults.
  void append();
  // Sets a field of the pending buffer (strings cut to the field width).
  // Without a pending edit it starts one when auto-edit is on, else it fails.
  bool setFieldValue(int field, const QVariant& value);
  bool setFieldValue(const QString& name, const QVariant& value) {
    return setFieldValue(fieldIndex(name), value);
  }
  // Stores the pending buffer; an appended record becomes current.
  void post();
  void cancel();
  // Deletes the current record; the next one (or the previous after the
  // last) becomes current.
  bool deleteCurrent();
  // Makes current the first record whose field equals Value ignoring case.
  bool locate(const QString& name, const QString& value);

  // Appends a whole row as loaded from a file: no new-record defaults, no
  // edit state, no change of the current row.
  void appendLoadedRow(const Row& row);
  // Removes every row (loading replaces the whole content).
  void clearRows();

  // Values of new records; the default gives every field null.
  void setNewRecordDefaults(std::function<void(Row&)> defaults) { m_newRecord = std::move(defaults); }

  // Qt item model: one column per field, the stored values.
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  // Column titles: the field names unless a title was set.
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value,
                     int role = Qt::EditRole) override;

  // Converts a value to what the field stores: strings cut to the width,
  // integers as int, date-times as QDateTime; nullopt when it does not convert.
  std::optional<QVariant> convert(int field, const QVariant& value) const;

 signals:
  // The current record changed (another row, or none).
  void currentChanged(int row);
  // A field of the current record changed (buffer or posted values).
  void currentValuesChanged();

 private:
  QList<TFieldDef> m_fields;
  QStringList m_titles;
  QList<Row> m_rows;
  QList<int> m_recIds;
  int m_nextRecId = 1;
  int m_current = -1;
  State m_state = State::Browse;
  Row m_buffer;
  bool m_open = false;
  bool m_autoEdit = true;
  QChar m_delimiter = u'\t';
  std::function<void(Row&)> m_newRecord;
};

}  // namespace brelune
