// Version numbers of versioned backups and their file.
#include "VersionCounters.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

namespace brelune::backup {
namespace {

using brelune::test::readFile;
using brelune::test::TempDir;

// Each test gets a fresh temporary root holding a Dest folder for backups and a counter file path
// under Datas, which the VersionCounters reads and rewrites.
class VersionCountersTest : public ::testing::Test {
 protected:
  VersionCountersTest()
      : m_dest(m_root.mkdir("Dest")),
        m_file(m_root.mkdir("Datas") + "SauvegardeIdx.txt"),
        m_counters(QString::fromStdString(m_file)) {}

  // Asks for the next version number of a backup name in Dest; the default of "Docs" lets most
  // tests call next() alone.
  int next(const char* nom = "Docs") {
    return m_counters.NextVersionIndex(QString::fromStdString(m_dest), nom);
  }
  void storeCounter(const std::string& lines) { m_root.write("Datas/SauvegardeIdx.txt", lines); }

  TempDir m_root;
  std::string m_dest, m_file;
  VersionCounters m_counters;
};

TEST_F(VersionCountersTest, ANewNameStartsAtOneAndIsWrittenToTheFile) {
  EXPECT_EQ(next(), 1);
  EXPECT_EQ(readFile(m_file), "Nom;Idx\r\nDocs;1\r\n");
  // The stored number is the last run's: without its folder it is used again.
  EXPECT_EQ(next(), 1);
  m_root.mkdir("Dest/Docs 00001");
  // Once "Docs 00001" exists, the stored 1 is taken, so the counter moves on to 2.
  EXPECT_EQ(next(), 2);
  EXPECT_EQ(next("Photos"), 1);
  EXPECT_EQ(readFile(m_file), "Nom;Idx\r\nDocs;2\r\nPhotos;1\r\n");
}

TEST_F(VersionCountersTest, PassesOverNumbersWhoseFolderOrArchiveExists) {
  storeCounter("Nom;Idx\r\nDocs;7\r\n");
  m_root.mkdir("Dest/Docs 00007");
  m_root.mkdir("Dest/Docs 00008");
  m_root.write("Dest/Docs 00009.zip", "");
  // The search starts at the stored 7: 7 and 8 are folders and 9 is an archive, so 10 is the first
  // free number and is written back.
  EXPECT_EQ(next(), 10);
  EXPECT_EQ(readFile(m_file), "Nom;Idx\r\nDocs;10\r\n");
}

TEST_F(VersionCountersTest, WrapsFrom99998ToOneAndNeverUses99999) {
  storeCounter("Nom;Idx\r\nDocs;99998\r\n");
  m_root.mkdir("Dest/Docs 99998");
  m_root.write("Dest/Docs 00001.zip", "");
  // From 99998, which is taken, the next candidate is 1, not 99999; 1 is taken by a zip, so the
  // result is 2.
  EXPECT_EQ(next(), 2);
  storeCounter("Nom;Idx\r\nDocs;99997\r\n");
  m_root.mkdir("Dest/Docs 99997");
  // 99997 and 99998 are both taken, so the search wraps past 99999 again and lands on 2.
  EXPECT_EQ(next(), 2);
}

TEST_F(VersionCountersTest, CopyAndZipVersionsAndNamesDifferingInCaseShareOneCounter) {
  m_root.mkdir("Dest/Docs 00001");  // a versioned copy run
  EXPECT_EQ(next(), 2);
  m_root.write("Dest/Docs 00002.zip", "");  // a versioned zip run
  EXPECT_EQ(next(), 3);
  // DOCS matches the Docs line: the file keeps a single Docs entry, and 3 is returned again
  // because nothing named 00003 exists yet.
  EXPECT_EQ(next("DOCS"), 3);
  EXPECT_EQ(readFile(m_file), "Nom;Idx\r\nDocs;3\r\n");
}

TEST_F(VersionCountersTest, AStoredNumberOutOfRangeStartsAgainAtOne) {
  storeCounter("Nom;Idx\r\nDocs;99999\r\nOld;-4\r\n");
  EXPECT_EQ(next(), 1);
  EXPECT_EQ(next("Old"), 1);
}

TEST_F(VersionCountersTest, ANumberThatDoesNotConvertCountsAsNoneAndOtherLinesStay) {
  storeCounter("Nom;Idx\r\nDocs;douze\r\nPhotos;5\r\n");
  EXPECT_EQ(next(), 1);
  EXPECT_EQ(readFile(m_file), "Nom;Idx\r\nDocs;1\r\nPhotos;5\r\n");
}

TEST_F(VersionCountersTest, ACounterFileThatCannotBeReadIsAnErrorAndNothingIsWritten) {
  std::filesystem::create_directory(m_file);  // exists, but cannot be read as a file
  EXPECT_THROW(next(), std::runtime_error);
  EXPECT_TRUE(std::filesystem::is_directory(m_file));
}

}  // namespace
}  // namespace brelune::backup
