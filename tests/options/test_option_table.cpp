// The option list file in the data folder: loading, PostAndSave and the
// unique names of new options.
#include "TempDir.h"
#include "common/Folders.h"
#include "options/OptionNames.h"
#include "options/OptionTable.h"
#include "options/TextTable.h"

#include <gtest/gtest.h>

#include <QFile>

using namespace brelune;

namespace {

// Points DatasDir at a fresh temporary folder. The tests expect OptionListFile to be the
// Sauvegardes.txt that writeList writes there.
class OptionList : public testing::Test {
 protected:
  void SetUp() override { DatasDir = QString::fromStdString(m_dir.path()); }

  void writeList(const QByteArray& bytes) {
    m_dir.write("Sauvegardes.txt", bytes.toStdString());
  }
  // Empty bytes when the file cannot be opened, as after it has been deleted.
  QByteArray readList() const {
    QFile file(OptionListFile());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  test::TempDir m_dir;
};

// Ten tab-separated column names ending in CRLF. The rows written by the tests follow the same
// columns.
const QByteArray kHeader = "Nom\tDir\tDest\tSousDos\tVersion\tExclus\tInclus\tType\tDate\tDure\r\n";

}  // namespace

// A missing file is not an error: loadList returns true, with no rows and no current row.
TEST_F(OptionList, MissingFileGivesAnEmptyList) {
  TOptionTable table;
  table.Memd_SBeforeOpen();
  EXPECT_TRUE(table.loadList());
  EXPECT_EQ(table.recordCount(), 0);
  EXPECT_EQ(table.currentRow(), -1);
}

// The first row of the file becomes current, with no sorting. Type 1 in the second row makes
// option(1).isZip() true.
TEST_F(OptionList, LoadMakesTheFirstOptionOfTheFileCurrent) {
  writeList(kHeader + "Zeta\t/z/\t/b/\t1\t0\t\t\t0\t\t\r\nAlpha\t/a/\t/b/\t1\t0\t\t\t1\t\t\r\n");
  TOptionTable table;
  table.Memd_SBeforeOpen();
  ASSERT_TRUE(table.loadList());
  EXPECT_EQ(table.recordCount(), 2);
  EXPECT_EQ(table.currentOption().Nom, QStringLiteral("Zeta"));
  EXPECT_TRUE(table.option(1).isZip());
}

// The file is deleted after loading, and PostAndSave with nothing pending returns false without
// writing it. After an edit it posts and rewrites the whole list, header included, with *.tmp in
// the sixth column.
TEST_F(OptionList, PostAndSaveWritesOnlyAPendingEdit) {
  writeList(kHeader + "A\t/a/\t/b/\t1\t0\t\t\t0\t\t\r\n");
  TOptionTable table;
  table.Memd_SBeforeOpen();
  table.loadList();
  QFile::remove(OptionListFile());
  EXPECT_FALSE(table.PostAndSave());
  EXPECT_FALSE(QFile::exists(OptionListFile()));
  table.setFieldValue(TOptionTable::Exclus, QStringLiteral("*.tmp"));
  EXPECT_TRUE(table.PostAndSave());
  EXPECT_EQ(readList(), kHeader + "A\t/a/\t/b/\t1\t0\t*.tmp\t\t0\t\t\r\n");
}

// Names are compared without regard to case. documents and Documents (1) are taken, so the first
// free number is 2. PHOTOS is free because only "Photos (1)" exists, and "Photos (1)" itself gets
// its own " (1)".
TEST_F(OptionList, UniqueOptionNameAddsTheFirstFreeNumber) {
  EXPECT_EQ(UniqueOptionName(QStringLiteral("Documents")), QStringLiteral("Documents"));
  writeList(kHeader + "documents\r\nDocuments (1)\r\nPhotos (1)\r\n");
  EXPECT_EQ(UniqueOptionName(QStringLiteral("Documents")), QStringLiteral("Documents (2)"));
  EXPECT_EQ(UniqueOptionName(QStringLiteral("PHOTOS")), QStringLiteral("PHOTOS"));
  EXPECT_EQ(UniqueOptionName(QStringLiteral("Photos (1)")), QStringLiteral("Photos (1) (1)"));
}

// Photos exists only in the unsaved table, so it counts as free, while docs collides with Docs in
// the file.
TEST_F(OptionList, UniqueOptionNameReadsTheFileNotTheMemory) {
  writeList(kHeader + "Docs\r\n");
  TOptionTable table;
  table.Memd_SBeforeOpen();
  table.append();
  table.setFieldValue(TOptionTable::Nom, QStringLiteral("Photos"));
  table.post();
  EXPECT_EQ(UniqueOptionName(QStringLiteral("Photos")), QStringLiteral("Photos"));
  EXPECT_EQ(UniqueOptionName(QStringLiteral("docs")), QStringLiteral("docs (1)"));
}

// The unique name is 68 characters long. The 64-character width of Nom cuts " (1)" off when the
// row is posted, which gives back the name already in the file.
TEST_F(OptionList, ALongUniqueNameLosesItsNumberWhenStored) {
  const QString longName(64, QLatin1Char('x'));
  writeList(kHeader + longName.toLatin1() + "\r\n");
  const QString unique = UniqueOptionName(longName);
  EXPECT_EQ(unique, longName + QStringLiteral(" (1)"));
  TOptionTable table;
  table.Memd_SBeforeOpen();
  table.append();
  table.setFieldValue(TOptionTable::Nom, unique);
  table.post();
  EXPECT_EQ(table.option(0).Nom, longName);
}
