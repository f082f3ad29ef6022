// The in-memory table: new-record defaults, the order of creation, the
// current row through edits, deletes and look-ups.
#include "options/OptionTable.h"

#include <gtest/gtest.h>

using namespace brelune;

namespace {

// Appends a row, sets only Nom and posts it, so the other fields keep the new-record defaults and
// the new row becomes current.
void addOption(TOptionTable& table, const QString& name) {
  table.append();
  table.setFieldValue(TOptionTable::Nom, name);
  table.post();
}

}  // namespace

// Each test calls Memd_SBeforeOpen before the first append. A new row has SousDos 1, Version 0,
// Type 0 and an empty Exclus, while Date and Dure hold invalid QVariants. Posting leaves one row,
// current, with no pending edit.
TEST(MemTable, NewRecordGetsTheDefaultsOfANewOption) {
  TOptionTable table;
  table.Memd_SBeforeOpen();
  table.append();
  EXPECT_EQ(table.state(), TMemTable::State::Insert);
  EXPECT_EQ(table.fieldValue(TOptionTable::SousDos), QVariant(1));
  EXPECT_EQ(table.fieldValue(TOptionTable::Version), QVariant(0));
  EXPECT_EQ(table.fieldValue(TOptionTable::Type), QVariant(0));
  EXPECT_EQ(table.fieldValue(TOptionTable::Exclus), QVariant(QString()));
  EXPECT_FALSE(table.fieldValue(TOptionTable::Date).isValid());
  EXPECT_FALSE(table.fieldValue(TOptionTable::Dure).isValid());
  table.post();
  EXPECT_EQ(table.recordCount(), 1);
  EXPECT_EQ(table.currentRow(), 0);
  EXPECT_FALSE(table.hasPendingEdit());
}

// Rows are not sorted by Nom: Zeta, alpha and Mu stay in that order. recId grows with creation and
// rowOfRecId maps it back to the row. The last row appended is current.
TEST(MemTable, RowsKeepTheOrderOfCreation) {
  TOptionTable table;
  table.Memd_SBeforeOpen();
  for (const char* name : {"Zeta", "alpha", "Mu"}) addOption(table, QString::fromLatin1(name));
  EXPECT_EQ(table.value(0, TOptionTable::Nom).toString(), QStringLiteral("Zeta"));
  EXPECT_EQ(table.value(2, TOptionTable::Nom).toString(), QStringLiteral("Mu"));
  EXPECT_LT(table.recId(0), table.recId(1));
  EXPECT_LT(table.recId(1), table.recId(2));
  EXPECT_EQ(table.rowOfRecId(table.recId(1)), 1);
  EXPECT_EQ(table.currentRow(), 2);
}

// Strings are cut when posted: 70 n become 64 for Nom, and 300 d become 255 for Dir.
TEST(MemTable, StringsAreCutToTheirWidth) {
  TOptionTable table;
  table.Memd_SBeforeOpen();
  table.append();
  table.setFieldValue(TOptionTable::Nom, QString(70, QLatin1Char('n')));
  table.setFieldValue(TOptionTable::Dir, QString(300, QLatin1Char('d')));
  table.post();
  EXPECT_EQ(table.value(0, TOptionTable::Nom).toString().size(), 64);
  EXPECT_EQ(table.value(0, TOptionTable::Dir).toString().size(), 255);
}

// With autoEdit off, setFieldValue refuses and returns false. With it on, the table enters Edit:
// fieldValue shows *.txt while value(0, ...) still holds the stored empty string, and cancel drops
// the buffer.
TEST(MemTable, EditingNeedsAutoEditOrAnExplicitEdit) {
  TOptionTable table;
  table.Memd_SBeforeOpen();
  addOption(table, QStringLiteral("A"));
  table.setAutoEdit(false);
  EXPECT_FALSE(table.setFieldValue(TOptionTable::Inclus, QStringLiteral("*.txt")));
  EXPECT_FALSE(table.hasPendingEdit());
  table.setAutoEdit(true);
  EXPECT_TRUE(table.setFieldValue(TOptionTable::Inclus, QStringLiteral("*.txt")));
  EXPECT_EQ(table.state(), TMemTable::State::Edit);
  // The stored row changes only when the edit is posted.
  EXPECT_EQ(table.value(0, TOptionTable::Inclus).toString(), QString());
  EXPECT_EQ(table.fieldValue(TOptionTable::Inclus).toString(), QStringLiteral("*.txt"));
  table.cancel();
  EXPECT_EQ(table.fieldValue(TOptionTable::Inclus).toString(), QString());
}

// setCurrentRow posts the pending Version edit on row 0 before moving to row 1.
TEST(MemTable, MovingToAnotherRowPostsThePendingEdit) {
  TOptionTable table;
  table.Memd_SBeforeOpen();
  addOption(table, QStringLiteral("A"));
  addOption(table, QStringLiteral("B"));
  table.first();
  table.setFieldValue(TOptionTable::Version, 1);
  table.setCurrentRow(1);
  EXPECT_FALSE(table.hasPendingEdit());
  EXPECT_EQ(table.value(0, TOptionTable::Version), QVariant(1));
}

// Deleting B makes C current, and deleting C, the last row, falls back to A. Deleting A leaves no
// rows and currentRow -1, after which deleteCurrent returns false.
TEST(MemTable, DeletingMovesToTheNextRowOrThePreviousAfterTheLast) {
  TOptionTable table;
  table.Memd_SBeforeOpen();
  for (const char* name : {"A", "B", "C"}) addOption(table, QString::fromLatin1(name));
  table.setCurrentRow(1);
  table.deleteCurrent();
  EXPECT_EQ(table.currentOption().Nom, QStringLiteral("C"));
  table.deleteCurrent();
  EXPECT_EQ(table.currentOption().Nom, QStringLiteral("A"));
  table.deleteCurrent();
  EXPECT_EQ(table.currentRow(), -1);
  EXPECT_FALSE(table.deleteCurrent());
}

// Both the field name and the value are matched regardless of case ("nom" against Nom, DOCUMENTS
// against Documents). locate returns false when no row matches.
TEST(MemTable, LocateIgnoresCase) {
  TOptionTable table;
  table.Memd_SBeforeOpen();
  addOption(table, QStringLiteral("Documents"));
  addOption(table, QStringLiteral("Photos"));
  EXPECT_TRUE(table.locate(QStringLiteral("nom"), QStringLiteral("DOCUMENTS")));
  EXPECT_EQ(table.currentRow(), 0);
  EXPECT_FALSE(table.locate(QStringLiteral("Nom"), QStringLiteral("Musique")));
}
