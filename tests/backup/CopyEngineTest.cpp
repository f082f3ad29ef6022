// Copy backups: names on disk over several runs, abandon at every stage, and
// what each copied file keeps.
#include "CopyEngine.h"

#include "BackupTexts.h"
#include "EngineFixture.h"
#include "TreeSnapshot.h"
#include "Unprivileged.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace brelune::backup {
namespace {

namespace fs = std::filesystem;
using test::listing;
using test::treeOf;

class CopyEngineTest : public test::EngineFixture<CopyEngine> {
 protected:
  CopyEngineTest() { m_root.write("Mes Documents/Photos/photo.jpg", "autre"); }

  BackupOutcome runPlain() {
    return m_engine.CopyBackup(collect());
  }
  BackupOutcome runVersioned() {
    return m_engine.CopyBackupVersioned(collect());
  }
};

TEST_F(CopyEngineTest, PlainCopyKeepsThePreviousBackupAsideOnce) {
  const auto first = runPlain();
  EXPECT_FALSE(first.abandoned);
  EXPECT_EQ(first.target.toStdString(), m_dest + "Docs/");
  EXPECT_EQ(listing(m_dest), "Docs");
  EXPECT_EQ(treeOf(m_dest + "Docs"), treeOf(m_source));
  ASSERT_EQ(m_host.infos.size(), 1);
  EXPECT_EQ(m_host.infos.last(), texts::backupDone() + "\n" + first.target);

  // Second run: the first backup becomes "DocsX", a fresh "Docs" is written.
  m_root.write("Mes Documents/nouveau.txt", "2");
  fs::remove(m_source + "lettre.txt");
  const auto firstTree = treeOf(m_dest + "Docs");
  runPlain();
  EXPECT_EQ(listing(m_dest), "Docs|DocsX");
  EXPECT_EQ(treeOf(m_dest + "DocsX"), firstTree);
  EXPECT_EQ(treeOf(m_dest + "Docs"), treeOf(m_source));

  // Third run: "DocsX" is taken, so "Docs" is updated in place and keeps the
  // files deleted from the source since.
  const auto asideTree = treeOf(m_dest + "DocsX");
  fs::remove(m_source + "nouveau.txt");
  m_root.write("Mes Documents/troisième.txt", "3");
  runPlain();
  EXPECT_EQ(listing(m_dest), "Docs|DocsX");
  EXPECT_EQ(treeOf(m_dest + "DocsX"), asideTree);
  EXPECT_EQ(treeOf(m_dest + "Docs").count("nouveau.txt"), 1u);
  EXPECT_EQ(treeOf(m_dest + "Docs").count("troisième.txt"), 1u);
  EXPECT_EQ(m_host.recordCount, 3);
}

TEST_F(CopyEngineTest, VersionedCopyWritesANewNumberedFolderEachRun) {
  for (int run = 1; run <= 3; ++run) {
    const auto outcome = runVersioned();
    EXPECT_EQ(outcome.target.toStdString(), m_dest + "Docs 0000" + std::to_string(run) + "/");
  }
  EXPECT_EQ(listing(m_dest), "Docs 00001|Docs 00002|Docs 00003");
  EXPECT_EQ(treeOf(m_dest + "Docs 00003"), treeOf(m_source));
  EXPECT_EQ(brelune::test::readFile(m_counters.fileName().toStdString()), "Nom;Idx\r\nDocs;3\r\n");
  EXPECT_EQ(m_host.recordCount, 3);
}

// Abandon after the second of six files, in each state the destination can
// be in: the destination is left as it was and nothing is recorded.
TEST_F(CopyEngineTest, AbandonLeavesTheDestinationAsBeforeTheRun) {
  const auto abandonAndCompare = [&](auto run, const char* stage) {
    SCOPED_TRACE(stage);
    const auto before = treeOf(m_dest);
    const auto asideBefore = treeOf(m_dest + "DocsX");
    const auto docsBefore = treeOf(m_dest + "Docs");
    const std::string namesBefore = listing(m_dest);
    m_host.checks = 0;
    m_host.stopAtCheck = 2;
    const int records = m_host.recordCount;
    const auto outcome = run();
    m_host.stopAtCheck = 0;
    EXPECT_TRUE(outcome.abandoned);
    EXPECT_EQ(m_host.questions.last(), texts::abandonQuestion());
    EXPECT_EQ(m_host.waits.last(), texts::abandonCleanUp());
    EXPECT_EQ(listing(m_dest), namesBefore);
    EXPECT_EQ(m_host.recordCount, records);
    if (asideBefore.empty()) {
      EXPECT_EQ(treeOf(m_dest), before);
      return;
    }
    // "Docs" could not be moved aside, so the run wrote into it: it stays,
    // with every file it had, and the older "DocsX" is not renamed over it.
    EXPECT_EQ(treeOf(m_dest + "DocsX"), asideBefore);
    const auto docsAfter = treeOf(m_dest + "Docs");
    for (const auto& [name, content] : docsBefore) EXPECT_EQ(docsAfter.count(name), 1u) << name;
  };
  m_root.write("Mes Documents/Photos/autre.txt", "changed later");
  abandonAndCompare([&] { return runPlain(); }, "first plain run");
  runPlain();
  m_root.write("Mes Documents/lettre.txt", "Bonjour modifié");
  abandonAndCompare([&] { return runPlain(); }, "second plain run: previous backup moved aside");
  runPlain();
  m_root.write("Mes Documents/lettre.txt", "Bonjour encore modifié");
  abandonAndCompare([&] { return runPlain(); }, "third plain run: Docs written in place");
  abandonAndCompare([&] { return runVersioned(); }, "versioned run");
  // The abandoned number is taken again by the next run.
  EXPECT_EQ(runVersioned().target.toStdString(), m_dest + "Docs 00001/");
}

TEST_F(CopyEngineTest, AnsweringNoGoesOnWithTheRun) {
  m_host.stopAtCheck = 2;
  m_host.answerYes = false;
  const auto outcome = runPlain();
  EXPECT_FALSE(outcome.abandoned);
  EXPECT_EQ(m_host.questions.size(), 1);
  EXPECT_EQ(m_host.progressTexts,
            (QStringList{texts::copyProgress(), texts::copyProgress()}));
  EXPECT_EQ(treeOf(m_dest + "Docs"), treeOf(m_source));
  EXPECT_EQ(m_host.recordCount, 1);
}

TEST_F(CopyEngineTest, ShowsProgressTimesAndRestoresTheApplication) {
  const auto outcome = runPlain();
  EXPECT_EQ(m_host.lastPercent, 100);
  EXPECT_EQ(m_host.elapsedText, "00:00:00");
  EXPECT_EQ(m_host.estimateText, "00:00:00");
  EXPECT_FALSE(m_host.minimised);
  EXPECT_EQ(m_host.restoreCount, 1);
  EXPECT_GE(m_host.recordedDurationMs, 0);
  EXPECT_EQ(m_host.progressTexts, QStringList{texts::copyProgress()});
}

TEST_F(CopyEngineTest, EachFileKeepsItsExactNameModeAndTime) {
  m_root.write("Mes Documents/script.sh", "#!/bin/sh\n");
  fs::permissions(m_source + "script.sh", fs::perms(0750));
  const auto past = fs::file_time_type::clock::now() - std::chrono::hours(24 * 400);
  fs::last_write_time(m_source + "Photos/Été.JPG", past);
  // Listed twice by two include masks, copied once.
  const auto job = collect("*.txt;*.t*;*.sh;*.jpg;readme.", "");
  EXPECT_EQ(std::count(job.files->begin(), job.files->end(), m_source + "lettre.txt"), 2);
  m_engine.CopyBackup(job);
  const std::string copy = m_dest + "Docs/";
  EXPECT_EQ(treeOf(copy), treeOf(m_source));
  EXPECT_TRUE(fs::exists(copy + "Photos/Été.JPG"));
  EXPECT_TRUE(fs::exists(copy + "a;b.txt"));
  EXPECT_EQ(fs::status(copy + "script.sh").permissions(), fs::perms(0750));
  EXPECT_EQ(fs::last_write_time(copy + "Photos/Été.JPG"), past);
}

// Runs a plain copy and returns how many files it could not back up.
int notBackedUpAsUnprivileged(CopyEngine& engine, const BackupJob& job) {
  return test::runUnprivileged([&] { return engine.CopyBackup(job).notBackedUp; });
}

TEST_F(CopyEngineTest, CountsTheFilesThatCouldNotBeBackedUp) {
  m_root.write("Mes Documents/secret.txt", "private");
  fs::permissions(m_source + "secret.txt", fs::perms::none);
  fs::create_symlink(m_source + "missing.txt", m_source + "dangling.txt");
  m_root.write("Mes Documents/gone.txt", "removed after the scan");
  const auto job = collect();
  fs::remove(m_source + "gone.txt");
  openToUnprivileged();

  EXPECT_EQ(notBackedUpAsUnprivileged(m_engine, job), 3);
  const std::string copy = m_dest + "Docs/";
  EXPECT_TRUE(fs::exists(copy + "lettre.txt"));
  EXPECT_FALSE(fs::exists(copy + "secret.txt"));
  EXPECT_FALSE(fs::exists(copy + "dangling.txt"));
  EXPECT_TRUE(texts::endMessage("x", 3).contains("3 fichier(s)"));
  EXPECT_EQ(texts::endMessage("x", 0), texts::backupDone() + "\nx");
}

}  // namespace
}  // namespace brelune::backup
