// The option table and its file.
#include "OptionTable.h"

#include "common/LocaleStore.h"

#include "TextTable.h"
#include "common/Folders.h"

#include <QFileInfo>

namespace brelune {
namespace {

// The order must match TOptionTable::Field, because every access is by position; width 0 leaves
// integers and dates uncut.
QList<TFieldDef> optionFields() {
  return {
      {QStringLiteral("Nom"), FieldKind::String, TOptionTable::kNameWidth},
      {QStringLiteral("Dir"), FieldKind::String, TOptionTable::kPathWidth},
      {QStringLiteral("Dest"), FieldKind::String, TOptionTable::kPathWidth},
      {QStringLiteral("SousDos"), FieldKind::Integer, 0},
      {QStringLiteral("Version"), FieldKind::Integer, 0},
      {QStringLiteral("Exclus"), FieldKind::String, TOptionTable::kPathWidth},
      {QStringLiteral("Inclus"), FieldKind::String, TOptionTable::kPathWidth},
      {QStringLiteral("Type"), FieldKind::Integer, 0},
      {QStringLiteral("Date"), FieldKind::DateTime, 0},
      {QStringLiteral("Dure"), FieldKind::DateTime, 0},
  };
}

// A null field stays an empty optional rather than 0, which is why the TBackupOption helpers use
// value_or.
std::optional<int> intOf(const QVariant& value) {
  if (!value.isValid() || value.isNull()) return std::nullopt;
  return value.toInt();
}

std::optional<QDateTime> dateOf(const QVariant& value) {
  if (!value.isValid() || value.isNull()) return std::nullopt;
  return value.toDateTime();
}

// The callback lets option read stored rows and currentOption read through the pending buffer with
// one mapping.
TBackupOption optionFrom(const std::function<QVariant(int)>& field) {
  TBackupOption option;
  option.Nom = field(TOptionTable::Nom).toString();
  option.Dir = field(TOptionTable::Dir).toString();
  option.Dest = field(TOptionTable::Dest).toString();
  option.SousDos = intOf(field(TOptionTable::SousDos));
  option.Version = intOf(field(TOptionTable::Version));
  option.Exclus = field(TOptionTable::Exclus).toString();
  option.Inclus = field(TOptionTable::Inclus).toString();
  option.Type = intOf(field(TOptionTable::Type));
  option.Date = dateOf(field(TOptionTable::Date));
  option.Dure = dateOf(field(TOptionTable::Dure));
  return option;
}

}  // namespace

QString OptionListFile() { return DatasDir + QStringLiteral("Sauvegardes.txt"); }

TOptionTable::TOptionTable(QObject* parent) : TMemTable(optionFields(), parent) {
  // Without these defaults, a new record would have every field null.
  setNewRecordDefaults(&TOptionTable::Memd_SNewRecord);
}

void TOptionTable::Memd_SBeforeOpen() {
  setDelimiter(u'\t');
  open();
}

void TOptionTable::Memd_SNewRecord(Row& row) {
  // Date and Dure are not set, so they stay null, as the buffer starts.
  for (int field : {Nom, Dir, Dest, Exclus, Inclus}) row[field] = QString();
  row[SousDos] = 1;
  row[Version] = 0;
  row[Type] = 0;
}

TBackupOption TOptionTable::option(int row) const {
  return optionFrom([this, row](int field) { return value(row, field); });
}

// With no current row and no pending edit, every field reads as empty.
TBackupOption TOptionTable::currentOption() const {
  return optionFrom([this](int field) { return fieldValue(field); });
}

bool TOptionTable::loadList() {
  const QString file = OptionListFile();
  // A missing file counts as success and leaves the table as it is; only the read flag is kept,
  // and the counts of bad pieces are dropped.
  if (!QFileInfo::exists(file)) return true;
  return LoadTableFromText(*this, file).read;
}

bool TOptionTable::saveList() const {
  // The dates of the list keep the pattern of its first write, whatever the
  // locale of a later process.
  RememberDateFormat();
  return SaveTableToText(*this, OptionListFile());
}

bool TOptionTable::PostAndSave() {
  // This guard is what makes a call with nothing to post write nothing. The post happens before
  // the write, so a failed save still leaves the edit posted in memory.
  if (!hasPendingEdit()) return false;
  post();
  return saveList();
}

}  // namespace brelune
