// The text-table format: what is written, and how every kind of file reads
// back, including the files a load must survive without losing options.
#include "TempDir.h"
#include "options/OptionTable.h"
#include "options/TextTable.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>

using namespace brelune;

namespace {

// The header row the writer emits: ten tab-separated column names ending in CR LF, used as the
// prefix of every expected text below.
const QByteArray kHeader = "Nom\tDir\tDest\tSousDos\tVersion\tExclus\tInclus\tType\tDate\tDure\r\n";

// An option table opened as the program opens Memd_S.
struct OpenTable : TOptionTable {
  // The constructor runs the same open step the program uses, so each test starts from an open,
  // empty table; a plain TOptionTable stays closed.
  OpenTable() { Memd_SBeforeOpen(); }
};

// Appends one row, fills only Nom, Dir and Dest, then posts it. The other fields keep a new
// option's defaults, which the next test shows as SousDos 1, Version 0, Type 0 and empty lists and
// dates.
void addOption(TOptionTable& table, const QString& name, const QString& dir = QStringLiteral("/d/"),
               const QString& dest = QStringLiteral("/b/")) {
  table.append();
  table.setFieldValue(TOptionTable::Nom, name);
  table.setFieldValue(TOptionTable::Dir, dir);
  table.setFieldValue(TOptionTable::Dest, dest);
  table.post();
}

// The bytes of a literal, NULs included.
template <std::size_t N>
QByteArray bytesOf(const char (&text)[N]) {
  // N - 1 drops the terminating NUL that the array type counts. Because the length is given, NULs
  // inside the literal stay in the bytes instead of ending them.
  return QByteArray(text, N - 1);
}

// Returns the load counters (rows read, surplus and unconverted pieces, read flag) so a test can
// check them alongside the table.
TextTableLoad load(TOptionTable& table, const QByteArray& bytes) {
  return LoadTableFromBytes(table, bytes);
}

}  // namespace

TEST(TextTableWrite, NewOptionHasTenFieldsAndEmptyDates) {
  OpenTable table;
  addOption(table, QStringLiteral("Docs"), QStringLiteral("/home/u/Docs/"), QStringLiteral("/mnt/b/"));
  // The defaults of a new option appear here as SousDos 1, Version 0, Type 0, empty Exclus and
  // Inclus and empty Date and Dure, and each line ends in CR LF.
  EXPECT_EQ(TableToText(table), kHeader + "Docs\t/home/u/Docs/\t/mnt/b/\t1\t0\t\t\t0\t\t\r\n");
}

TEST(TextTableWrite, DatesUseTheShortDateAndTheTimeUnlessMidnight) {
  struct Case {
    QDateTime value;
    QByteArray text;
  };
  // Milliseconds are dropped (900 ms disappears) and a midnight time is omitted. A duration is a
  // time on 30/12/1899, so 3 * 60 + 25 = 205 seconds prints as 00:03:25, and zero prints as the
  // bare date.
  const Case cases[] = {
      {QDateTime(QDate(2026, 12, 10), QTime(14, 52, 47, 900)), "10/12/2026 14:52:47"},
      {QDateTime(QDate(2026, 12, 10), QTime(0, 0)), "10/12/2026"},
      {DurationToDateTime(3 * 60 + 25), "30/12/1899 00:03:25"},
      {DurationToDateTime(0), "30/12/1899"},
  };
  for (const Case& c : cases) {
    OpenTable table;
    addOption(table, QStringLiteral("N"));
    table.setFieldValue(TOptionTable::Date, c.value);
    // A second post stores the Date set after addOption's own post.
    table.post();
    EXPECT_EQ(TableToText(table), kHeader + "N\t/d/\t/b/\t1\t0\t\t\t0\t" + c.text + "\t\r\n")
        << c.text.constData();
  }
}

TEST(TextTableWrite, TabsAndLineBreaksInValuesBecomeSpaces) {
  OpenTable table;
  addOption(table, QStringLiteral("A\tB"));
  table.setFieldValue(TOptionTable::Exclus, QStringLiteral("*.tmp\r\n*.bak\n*.old"));
  table.post();
  // Each CR and each LF becomes one space, so "\r\n" gives two spaces and "\n" gives one; the tab
  // in the name becomes a space too.
  EXPECT_EQ(TableToText(table), kHeader + "A B\t/d/\t/b/\t1\t0\t*.tmp  *.bak *.old\t\t0\t\t\r\n");
  OpenTable back;
  // Read back, the spaced list stays one piece and Type is still 0, which shows that no column
  // shifted.
  load(back, TableToText(table));
  EXPECT_EQ(back.option(0).Exclus, QStringLiteral("*.tmp  *.bak *.old"));
  EXPECT_EQ(back.option(0).Type, 0);
}

TEST(TextTableWrite, NonAsciiTextIsUtf8AndReadsBack) {
  OpenTable table;
  addOption(table, QStringLiteral("Été à Noël"), QStringLiteral("/home/u/Données/"));
  const QByteArray bytes = TableToText(table);
  // The accented start of the name must appear as UTF-8 bytes in the written text.
  EXPECT_TRUE(bytes.contains("\xC3\x89t\xC3\xA9"));
  OpenTable back;
  load(back, bytes);
  EXPECT_EQ(back.option(0).Nom, QStringLiteral("Été à Noël"));
  EXPECT_EQ(back.option(0).Dir, QStringLiteral("/home/u/Données/"));
}

TEST(TextTableWrite, SaveReplacesTheFileWholeAndLeavesNoTemporaryFile) {
  test::TempDir dir;
  const QString file = QString::fromStdString(dir / "Sauvegardes.txt");
  // The existing file is 5000 bytes, longer than the new text, so an exact match below proves the
  // old content did not survive past the new end.
  dir.write("Sauvegardes.txt", std::string(5000, 'x'));
  OpenTable table;
  addOption(table, QStringLiteral("A"));
  ASSERT_TRUE(SaveTableToText(table, file));
  QFile written(file);
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  EXPECT_EQ(written.readAll(), TableToText(table));
  // Only the target name is left in the folder, so no temporary file remains after the save.
  EXPECT_EQ(QDir(QString::fromStdString(dir.path())).entryList(QDir::Files),
            QStringList{QStringLiteral("Sauvegardes.txt")});
}

TEST(TextTableWrite, SaveFailsWhenTheTableIsClosedOrTheFolderIsMissing) {
  test::TempDir dir;
  TOptionTable closed;
  // This table was never opened, so the save fails and creates no file.
  EXPECT_FALSE(SaveTableToText(closed, QString::fromStdString(dir / "a.txt")));
  EXPECT_FALSE(QFile::exists(QString::fromStdString(dir / "a.txt")));
  OpenTable table;
  // A save into a folder that does not exist fails; the folder is not created.
  EXPECT_FALSE(SaveTableToText(table, QString::fromStdString(dir / "missing/a.txt")));
}

TEST(TextTableRead, RoundTripKeepsEveryField) {
  OpenTable table;
  addOption(table, QStringLiteral("Docs"));
  table.setFieldValue(TOptionTable::SousDos, 0);
  table.setFieldValue(TOptionTable::Version, 1);
  table.setFieldValue(TOptionTable::Exclus, QStringLiteral("*.tmp;c*.*.*"));
  table.setFieldValue(TOptionTable::Inclus, QStringLiteral("*.doc"));
  // A negative Type must survive the round trip.
  table.setFieldValue(TOptionTable::Type, -3);
  table.setFieldValue(TOptionTable::Date, QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)));
  // 86400 + 61 seconds is one day and 61 seconds; DateTimeToDuration below must give back the same
  // count past 24 hours.
  table.setFieldValue(TOptionTable::Dure, DurationToDateTime(86400 + 61));
  table.post();
  addOption(table, QStringLiteral("Photos"));

  OpenTable back;
  const TextTableLoad result = load(back, TableToText(table));
  EXPECT_EQ(result.rowsRead, 2);
  // Writing the loaded table again gives the same bytes as the original.
  EXPECT_EQ(TableToText(back), TableToText(table));
  const TBackupOption docs = back.option(0);
  EXPECT_EQ(docs.Type, -3);
  EXPECT_EQ(*docs.Date, QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)));
  EXPECT_EQ(DateTimeToDuration(*docs.Dure), 86400 + 61);
  // After a load, the current row is the first one.
  EXPECT_EQ(back.currentRow(), 0);
}

TEST(TextTableRead, ColumnsInAnotherOrderAndUnknownColumns) {
  OpenTable table;
  // Header names match regardless of case (nom, TYPE). The unknown columns Couleur and RecId, with
  // their values rouge and 7, are skipped.
  load(table,
       "Dest\tCouleur\tnom\tRecId\tTYPE\r\n"
       "/b/\trouge\tDocs\t7\t1\r\n");
  ASSERT_EQ(table.recordCount(), 1);
  const TBackupOption option = table.option(0);
  EXPECT_EQ(option.Nom, QStringLiteral("Docs"));
  EXPECT_EQ(option.Dest, QStringLiteral("/b/"));
  EXPECT_EQ(option.Type, 1);
  // Missing columns stay null: the defaults of a new option do not apply.
  EXPECT_FALSE(option.SousDos.has_value());
  EXPECT_EQ(option.Dir, QString());
}

TEST(TextTableRead, ALineWithTooManyPiecesKeepsItsKnownColumnsAndTheRest) {
  OpenTable table;
  // Line B has two pieces beyond the two header columns, so surplusPieces is 2. Its known columns
  // still load and line C that follows is unaffected.
  const TextTableLoad result = load(table,
                                    "Nom\tType\r\n"
                                    "A\t1\r\n"
                                    "B\t0\textra\tmore\r\n"
                                    "C\t1\r\n");
  EXPECT_EQ(result.surplusPieces, 2);
  ASSERT_EQ(table.recordCount(), 3);
  EXPECT_EQ(table.option(1).Nom, QStringLiteral("B"));
  EXPECT_EQ(table.option(1).Type, 0);
  EXPECT_EQ(table.option(2).Nom, QStringLiteral("C"));
}

TEST(TextTableRead, APieceThatDoesNotConvertLeavesItsFieldEmpty) {
  OpenTable table;
  // "deux" is not an integer and "45/99/2026" is not a date, which makes 2 unconverted pieces.
  // Each leaves only its own field null; the rest of its row still loads.
  const TextTableLoad result = load(table,
                                    "Nom\tSousDos\tDate\r\n"
                                    "A\tdeux\t10/12/2026\r\n"
                                    "B\t1\t45/99/2026 10:00:00\r\n"
                                    "C\t0\t01/02/2026\r\n");
  EXPECT_EQ(result.unconvertedPieces, 2);
  ASSERT_EQ(table.recordCount(), 3);
  EXPECT_FALSE(table.option(0).SousDos.has_value());
  // 10/12/2026 is read day first: 10 December.
  EXPECT_EQ(table.option(0).Date->date(), QDate(2026, 12, 10));
  EXPECT_EQ(table.option(1).SousDos, 1);
  EXPECT_FALSE(table.option(1).Date.has_value());
  EXPECT_EQ(table.option(2).Date->date(), QDate(2026, 2, 1));
}

TEST(TextTableRead, DatesWrittenInAnotherOrder) {
  // Written with month/day/year settings, read with day/month/year ones: a
  // date valid both ways is read with day and month swapped; the others,
  // and every duration (day 30), are left empty; no option is lost.
  OpenTable table;
  // Row A's date is valid both ways; its Dure has month 30 and is dropped. Row B's month 25 is
  // invalid. Row C's empty pieces give empty fields and the row is kept.
  load(table,
       "Nom\tDate\tDure\r\n"
       "A\t10/12/2026 14:52:47\t12/30/1899 00:03:25\r\n"
       "B\t12/25/2026 08:00:00\t12/30/1899\r\n"
       "C\t\t\r\n");
  ASSERT_EQ(table.recordCount(), 3);
  EXPECT_EQ(table.option(0).Date->date(), QDate(2026, 12, 10));
  EXPECT_FALSE(table.option(0).Dure.has_value());
  EXPECT_FALSE(table.option(1).Date.has_value());
  EXPECT_EQ(table.option(2).Nom, QStringLiteral("C"));
}

TEST(TextTableRead, ANameOfMoreThan64CharactersIsCut) {
  OpenTable table;
  // An 80-character name is stored as its first 64 characters.
  load(table, "Nom\r\n" + QByteArray(80, 'n') + "\r\n");
  EXPECT_EQ(table.option(0).Nom, QString(64, QLatin1Char('n')));
}

TEST(TextTableRead, LineEndsNulAndEmptyLines) {
  struct Case {
    const char* name;
    QByteArray bytes;
    QStringList names;
  };
  // CR alone and LF alone each end a line, and a last line without a terminator still counts. An
  // empty line makes a row with an empty name, a NUL stops reading so C and D are lost, and a
  // header alone gives no rows.
  const Case cases[] = {
      {"CR only", QByteArray("Nom\rA\rB\r"), {"A", "B"}},
      {"LF only", QByteArray("Nom\nA\nB\n"), {"A", "B"}},
      {"no last terminator", QByteArray("Nom\r\nA\r\nB"), {"A", "B"}},
      {"empty line gives an empty row", QByteArray("Nom\r\nA\r\n\r\nB\r\n"), {"A", "", "B"}},
      {"NUL ends the text", bytesOf("Nom\r\nA\r\nB\0C\r\nD\r\n"), {"A", "B"}},
      {"header only", QByteArray("Nom\r\n"), {}},
  };
  for (const Case& c : cases) {
    OpenTable table;
    load(table, c.bytes);
    QStringList names;
    for (int row = 0; row < table.recordCount(); ++row) names.append(table.option(row).Nom);
    EXPECT_EQ(names, c.names) << c.name;
  }
}

TEST(TextTableRead, TrailingDelimiterGivesNoEmptyLastPiece) {
  OpenTable table;
  // The tab after /d/ ends the last piece and does not add an empty one, so no surplus is counted.
  const TextTableLoad result = load(table, "Nom\tDir\r\nA\t/d/\t\r\n");
  EXPECT_EQ(result.surplusPieces, 0);
  EXPECT_EQ(table.option(0).Dir, QStringLiteral("/d/"));
}

TEST(TextTableRead, AFileWithNoLineLeavesTheTableAsItIs) {
  OpenTable table;
  addOption(table, QStringLiteral("Kept"));
  // Empty input has no header line, and the row added before stays.
  load(table, QByteArray());
  EXPECT_EQ(table.recordCount(), 1);
  // A NUL as the first byte ends the text before any line, so this load also leaves the existing
  // row.
  load(table, bytesOf("\0Nom\r\nA\r\n"));
  EXPECT_EQ(table.recordCount(), 1);
}

TEST(TextTableRead, Windows1252BytesAreDecoded) {
  OpenTable table;
  // These bytes are not valid UTF-8, so they are decoded as Windows-1252.
  load(table, "Nom\r\nD\xE9j\xE0 vu\r\n");
  EXPECT_EQ(table.option(0).Nom, QStringLiteral("Déjà vu"));
}

TEST(TextTableRead, OtherDelimiterAndOtherFields) {
  // A generic table with one string field (size 64) and one integer field, separated by ';'. The
  // delimiter is set before open.
  TMemTable counters({{QStringLiteral("Nom"), FieldKind::String, 64},
                      {QStringLiteral("Idx"), FieldKind::Integer, 0}});
  counters.setDelimiter(u';');
  counters.open();
  // The same loader parses ';' lines into these two fields.
  LoadTableFromBytes(counters, "Nom;Idx\r\nDocs;12\r\nPhotos;3\r\n");
  ASSERT_EQ(counters.recordCount(), 2);
  // The Idx piece is converted to an integer QVariant, not kept as text.
  EXPECT_EQ(counters.value(0, 1), QVariant(12));
  counters.setCurrentRow(1);
  // On writing, the delimiter inside a value becomes a space, just as tabs do in the option table.
  counters.setFieldValue(QStringLiteral("Nom"), QStringLiteral("Pho;tos"));
  counters.post();
  EXPECT_EQ(TableToText(counters), QByteArray("Nom;Idx\r\nDocs;12\r\nPho tos;3\r\n"));
}

TEST(TextTableRead, MissingFileReadsNothing) {
  OpenTable table;
  addOption(table, QStringLiteral("Kept"));
  // A file that cannot be opened reports read as false and leaves the table's existing row.
  EXPECT_FALSE(LoadTableFromText(table, QStringLiteral("/nonexistent/Sauvegardes.txt")).read);
  EXPECT_EQ(table.recordCount(), 1);
}
