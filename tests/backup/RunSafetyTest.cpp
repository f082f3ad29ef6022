// What keeps a backup run from turning against the user's data: names that
// hold "?", a folder that is its own backup, a destination inside the folder
// or equal to it, names that are not UTF-8, leftovers of a killed run, and
// entries that stand where a previous backup would be moved aside.
#include "BackupNames.h"
#include "BackupOverlap.h"
#include "CopyEngine.h"
#include "FakeHost.h"
#include "FileSelection.h"
#include "TempDir.h"
#include "TreeSnapshot.h"
#include "VersionCounters.h"
#include "ZipEngine.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>

namespace brelune::backup {
namespace {

namespace fs = std::filesystem;
using test::listing;
using test::treeOf;

QString q(const std::string& text) { return QString::fromStdString(text); }

// The entry names of an archive, one per line, as Info-ZIP lists them.
std::string archiveNames(const std::string& archive) {
  std::string names;
  if (FILE* pipe = ::popen(("unzip -Z1 '" + archive + "' 2>/dev/null").c_str(), "r")) {
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe)) names += buffer;
    ::pclose(pipe);
  }
  return names;
}

TEST(BackupOverlap, FolderAndDestinationAreToldApart) {
  brelune::test::TempDir root;
  const std::string home = root.mkdir("u");
  root.mkdir("u/Photos/Vacances");
  root.mkdir("u/Photos/Sauvegardes");
  root.mkdir("u/Docs/PhotosX");
  root.mkdir("u/Photos 00002/a");
  root.mkdir("u/Backups");
  const struct {
    std::string dir, dest, nom;
    FolderOverlap expected;
  } cases[] = {
      // The folder is the backup N itself: a run would move it aside.
      {home + "Photos/", home, "Photos", FolderOverlap::FolderInsideBackup},
      {home + "Photos/Vacances/", home, "Photos", FolderOverlap::FolderInsideBackup},
      {home + "Photos 00002/a/", home, "Photos", FolderOverlap::FolderInsideBackup},
      {home + "Docs/PhotosX/", home + "Docs/", "Photos", FolderOverlap::FolderInsideBackup},
      // Another option's name, or a name that only begins like it.
      {home + "Photos/", home, "Docs", FolderOverlap::None},
      {home + "Photos/", home, "Photo", FolderOverlap::None},
      {home + "Photos/", home + "Backups/", "Photos", FolderOverlap::None},
      {home + "Photos/", home + "Photos/Sauvegardes/", "Photos",
       FolderOverlap::DestinationInsideFolder},
      {home + "Photos/", home + "Photos", "Photos", FolderOverlap::DestinationIsFolder},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dir + " -> " + c.dest + " (" + c.nom + ")");
    EXPECT_EQ(folderOverlap(q(c.dir), q(c.dest), q(c.nom)), c.expected);
  }
}

TEST(BackupNames, OwnBackupNamesOfAnOption) {
  const struct {
    const char* name;
    bool own;
  } cases[] = {
      {"Doc?", true},           {"Doc?X", true},          {"Doc? 00012", true},
      {"Doc?.zip", true},       {"Doc?x.zip", true},      {"Doc?x - Copie.zip", true},
      {"Doc?x - Copie (12).zip", true}, {"Doc? 00012.zip", true},
      {".brelune-tmp-Doc?.zip", true},  {".brelune-tmp-Doc? 00003", true},
      {"Docs", false},          {"Docs.zip", false},      {"Doc? 0001", false},
      {"Doc? 000123", false},   {"Doc?x - Copie (a).zip", false}, {"Doc?Y", false},
      {".brelune-tmp-Docs.zip", false}, {"Doc?.ZIP", false},
  };
  for (const auto& c : cases) EXPECT_EQ(isOwnBackupName(c.name, "Doc?"), c.own) << c.name;
}

// Both engines over one source folder, driven by a scripted host.
class RunSafety : public ::testing::Test {
 protected:
  RunSafety()
      : m_source(m_root.mkdir("Mes Documents")),
        m_dest(m_root.mkdir("Sauvegardes")),
        m_counters(q(m_root.mkdir("Datas") + "SauvegardeIdx.txt")),
        m_copy(m_host, m_counters),
        m_zip(m_host, m_counters) {
    m_root.write("Mes Documents/lettre.txt", "Bonjour");
    m_root.write("Mes Documents/Photos/plage.jpg", std::string(5000, 'p'));
  }

  enum Kind { PlainCopy, VersionedCopy, PlainZip, VersionedZip };

  // Runs the option nom of kind into dest, with the scan rules of the run
  // command (overlap refused, own backups left out).
  BackupOutcome run(Kind kind, const std::string& nom, const std::string& dest) {
    const QString dir = q(m_source), destination = q(dest), name = q(nom);
    const FolderOverlap overlap = folderOverlap(dir, destination, name);
    EXPECT_NE(overlap, FolderOverlap::FolderInsideBackup);
    skipOwnBackups(m_selection, dir, destination, name, overlap);
    EXPECT_TRUE(m_selection.collect(m_source, "", "", true));
    const BackupJob job{name, dir, destination, &m_selection.FoundFiles,
                        m_selection.unlistableFolders()};
    switch (kind) {
      case PlainCopy: return m_copy.CopyBackup(job);
      case VersionedCopy: return m_copy.CopyBackupVersioned(job);
      case PlainZip: return m_zip.ZipBackup(job);
      case VersionedZip: return m_zip.ZipBackupVersioned(job);
    }
    return {};
  }

  brelune::test::TempDir m_root;
  std::string m_source, m_dest;
  test::FakeHost m_host;
  VersionCounters m_counters;
  CopyEngine m_copy;
  ZipEngine m_zip;
  FileSelection m_selection;
};

// Two runs into a destination inside the folder, and two into the folder
// itself: no backup holds an earlier one.
TEST_F(RunSafety, BackupsNeverHoldEarlierBackups) {
  const std::string inside = m_source + "Sauvegardes/";
  fs::create_directory(inside);
  for (const std::string& dest : {inside, m_source}) {
    // The first destination's backups are plain user files for the second.
    if (dest == m_source) fs::remove_all(inside);
    for (Kind kind : {PlainCopy, VersionedCopy, PlainZip, VersionedZip}) {
      SCOPED_TRACE(std::to_string(kind) + " into " + dest);
      for (int i = 0; i < 2; ++i) {
        const BackupOutcome outcome = run(kind, "Docs", dest);
        ASSERT_FALSE(outcome.failed) << outcome.error.toStdString();
        const std::string target = outcome.target.toStdString();
        std::string names;
        if (kind == PlainZip || kind == VersionedZip) {
          names = archiveNames(target);
        } else {
          for (const auto& [path, content] : treeOf(target)) names += path + "\n";
        }
        EXPECT_EQ(names.find("Docs"), std::string::npos) << names;
        EXPECT_EQ(names.find("Sauvegardes"), std::string::npos) << names;
        EXPECT_NE(names.find("lettre.txt"), std::string::npos) << names;
      }
    }
  }
}

// "Doc?" names itself only: a run and an abandoned run of each kind leave
// the other options' backups whole.
TEST_F(RunSafety, AnOptionNamedWithAQuestionMarkLeavesItsNeighboursAlone) {
  for (const char* neighbour : {"Docs.zip", "Docx.zip", "Docs/a.txt", "DocX/a.txt",
                                "Docs 00003/a.txt", "Docs 00004.zip"})
    m_root.write(std::string("Sauvegardes/") + neighbour, neighbour);
  const auto before = treeOf(m_dest);
  for (Kind kind : {PlainCopy, VersionedCopy, PlainZip, VersionedZip}) {
    SCOPED_TRACE(kind);
    for (int stopAt : {0, 0, 2}) {
      m_host.stopAtCheck = stopAt;
      m_host.checks = 0;
      const BackupOutcome outcome = run(kind, "Doc?", m_dest);
      EXPECT_EQ(outcome.abandoned, stopAt != 0);
      for (const auto& [path, content] : before) EXPECT_EQ(treeOf(m_dest)[path], content) << path;
    }
  }
  m_host.stopAtCheck = 0;
  EXPECT_EQ(listing(m_dest),
            "Doc?|Doc? 00001|Doc? 00002|Doc? 00003.zip|Doc? 00004.zip|Doc?.zip|Doc?X|Doc?x.zip|DocX|"
            "Docs|Docs 00003|Docs 00004.zip|Docs.zip|Docx.zip");
}

TEST_F(RunSafety, NamesThatAreNotUtf8AreCopiedAsBytes) {
  const std::string latin1 = "caf\xe9.txt";
  m_root.write("Mes Documents/" + latin1, "latin-1");
  m_root.write("Mes Documents/\xc9t\xe9/note.txt", "dans un dossier latin-1");
  for (Kind kind : {PlainCopy, VersionedCopy}) {
    const BackupOutcome outcome = run(kind, "Docs", m_dest);
    ASSERT_FALSE(outcome.failed) << outcome.error.toStdString();
    EXPECT_EQ(outcome.notBackedUp, 0);
    const auto tree = treeOf(outcome.target.toStdString());
    EXPECT_EQ(tree.at(latin1), "latin-1");
    EXPECT_EQ(tree.at("\xc9t\xe9/note.txt"), "dans un dossier latin-1");
  }
}

// What a killed run leaves (its temporary backups, per-file temporaries in
// the backup it updated) goes at the next run of the same option; another
// option's leftovers and a user's own files stay.
TEST_F(RunSafety, LeftoversOfAKilledRunAreRemovedByTheNextRun) {
  ASSERT_FALSE(run(PlainCopy, "Docs", m_dest).failed);
  fs::create_directory(m_dest + "DocsX");  // the next plain run updates Docs in place
  for (const char* leftover : {".brelune-tmp-Docs/a.txt", ".brelune-tmp-Docs.zip",
                               ".brelune-tmp-Docs 00007.zip", ".brelune-tmp-Docs 00002/b",
                               "Docs/Photos/.brelune-tmp-4242-0", "Docs/.brelune-tmp-7-1"})
    m_root.write(std::string("Sauvegardes/") + leftover, "partial");
  m_root.write("Sauvegardes/.brelune-tmp-Autre.zip", "another option's");
  m_root.write("Sauvegardes/.brelune-tmp-Docsier.zip", "another option's");
  ASSERT_FALSE(run(PlainCopy, "Docs", m_dest).failed);
  EXPECT_EQ(listing(m_dest), ".brelune-tmp-Autre.zip|.brelune-tmp-Docsier.zip|Docs|DocsX");
  EXPECT_EQ(treeOf(m_dest + "Docs"), treeOf(m_source));
}

// An entry of another kind at the aside name never sends the previous
// backup into it: a file "DocsX" makes the copy update Docs in place, a
// folder "Docsx.zip" makes the archive go to the next free copy name.
TEST_F(RunSafety, AnEntryAtTheAsideNameNeverSwallowsThePreviousBackup) {
  ASSERT_FALSE(run(PlainCopy, "Docs", m_dest).failed);
  m_root.write("Sauvegardes/DocsX", "a file of the user");
  m_root.write("Mes Documents/nouveau.txt", "2");
  ASSERT_FALSE(run(PlainCopy, "Docs", m_dest).failed);
  EXPECT_EQ(listing(m_dest), "Docs|DocsX");
  EXPECT_EQ(treeOf(m_dest + "Docs"), treeOf(m_source));
  EXPECT_EQ(treeOf(m_dest)["DocsX"], "a file of the user");

  ASSERT_FALSE(run(PlainZip, "Docs", m_dest).failed);
  m_root.write("Sauvegardes/Docsx.zip/inside.txt", "a folder of the user");
  ASSERT_FALSE(run(PlainZip, "Docs", m_dest).failed);
  EXPECT_EQ(listing(m_dest), "Docs|Docs.zip|DocsX|Docsx - Copie.zip|Docsx.zip");
  EXPECT_EQ(treeOf(m_dest + "Docsx.zip")["inside.txt"], "a folder of the user");
  EXPECT_NE(archiveNames(m_dest + "Docsx - Copie.zip").find("lettre.txt"), std::string::npos);
}

}  // namespace
}  // namespace brelune::backup
