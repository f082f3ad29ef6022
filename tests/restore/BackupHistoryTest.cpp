// The backups an option's history lists, in which group and order, and
// their deletion to the trash or for good.
#include "BackupHistory.h"

#include "Sandbox.h"
#include "TempDir.h"

#include "platform/Trash.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

namespace brelune::restore {
namespace {

namespace fs = std::filesystem;
using brelune::test::TempDir;

class BackupHistoryTest : public ::testing::Test {
 protected:
  // A folder or a file in the destination, modified `hour` hours after a
  // fixed moment so that the order is known.
  void folder(const std::string& name, int hour) { stamp(m_dir.mkdir("Dest/" + name), hour); }
  void file(const std::string& name, int hour) { stamp(m_dir.write("Dest/" + name, "zip"), hour); }

  std::vector<std::string> listed(const QString& nom) {
    std::vector<std::string> rows;
    for (const TBackupEntry& entry : CollectBackups(dest(), nom)) {
      EXPECT_EQ(entry.Complet, dest() + "/" + entry.Nom);
      rows.push_back((entry.isArchive ? "zip " : "copy ") + entry.Nom.toStdString());
    }
    return rows;
  }
  QString dest() const { return QString::fromStdString(m_dir / "Dest"); }

  TempDir m_dir;

 private:
  static void stamp(const std::string& path, int hour) {
    const auto base = fs::file_time_type::clock::now() - std::chrono::hours(1000);
    fs::last_write_time(path, base + std::chrono::hours(hour));
  }
};

TEST_F(BackupHistoryTest, ListsByKindNewestFirstAndOnlyBackups) {
  folder("Docs", 5);
  folder("Docs 00001", 1);
  folder("Docs 00002", 3);
  folder("DocsX", 2);
  folder("Docs2", 4);           // another option whose name begins with this one
  file("Docs.zip", 6);
  file("Docs 00003.ZIP", 8);    // upper case
  file("Docsx.Zip", 7);         // mixed case
  file("Docs notes", 9);        // a plain file without extension
  file("Docs.txt", 9);          // a file that is no archive
  folder(".brelune-tmp-Docs 00004", 9);  // a killed run's leftover
  file(".brelune-tmp-Docs.zip", 9);
  folder("Autre", 9);
  EXPECT_EQ(listed("Docs"), (std::vector<std::string>{
                                "zip Docs 00003.ZIP", "zip Docsx.Zip", "zip Docs.zip",
                                "copy Docs", "copy Docs2", "copy Docs 00002", "copy DocsX",
                                "copy Docs 00001"}));
  // Option names ignore the case of A to Z.
  EXPECT_EQ(listed("DOCS").size(), 8u);
}

TEST_F(BackupHistoryTest, TheNameIsAPrefixNeverAMask) {
  folder("Docs", 1);
  folder("Doc?", 2);
  file("Doc? 00001.zip", 3);
  folder("Doc* tout", 4);
  EXPECT_EQ(listed("Doc?"), (std::vector<std::string>{"zip Doc? 00001.zip", "copy Doc?"}));
  EXPECT_EQ(listed("Doc*"), std::vector<std::string>{"copy Doc* tout"});
}

TEST_F(BackupHistoryTest, DottedNamesAreToldApartByTheFileSystem) {
  folder("v1.0", 1);
  file("v1.0.zip", 2);
  EXPECT_EQ(listed("v1.0"), (std::vector<std::string>{"zip v1.0.zip", "copy v1.0"}));
}

TEST_F(BackupHistoryTest, NothingFoundInAnEmptyOrMissingDestination) {
  EXPECT_TRUE(listed("Docs").empty());
  m_dir.mkdir("Dest");
  EXPECT_TRUE(listed("Docs").empty());
  folder("Docs", 1);
  EXPECT_TRUE(listed("").empty());
}

TEST_F(BackupHistoryTest, DeletesToTheTrashOrForGood) {
  m_dir.write("Dest/Doc?/f.txt", "copie");
  m_dir.write("Dest/Docs/f.txt", "autre option");
  file("Doc?.zip", 1);
  file("Docs.zip", 1);
  std::vector<TBackupEntry> found = CollectBackups(dest(), "Doc?");
  ASSERT_EQ(found.size(), 2u);

  const std::string trash = platform::homeTrashFolder().toStdString();
  ASSERT_EQ(trash.rfind(test::sandboxRoot(), 0), 0u) << "not the sandbox's trash: " << trash;
  EXPECT_TRUE(DeleteBackup(found[0], true));   // the archive, to the trash
  EXPECT_TRUE(DeleteBackup(found[1], false));  // the folder, for good
  EXPECT_FALSE(fs::exists(m_dir / "Dest/Doc?.zip"));
  EXPECT_FALSE(fs::exists(m_dir / "Dest/Doc?"));
  EXPECT_TRUE(fs::exists(trash + "files/Doc?.zip"));
  EXPECT_FALSE(fs::exists(trash + "files/Doc?"));
  // The other option's backups stay.
  EXPECT_TRUE(fs::exists(m_dir / "Dest/Docs/f.txt"));
  EXPECT_TRUE(fs::exists(m_dir / "Dest/Docs.zip"));
}

}  // namespace
}  // namespace brelune::restore
