// Zip backups: names on disk over several runs, the counter shared with copy
// backups, abandon, files that cannot be packed, and archives checked by
// unzip and Python's zipfile against the source files.
#include "ZipEngine.h"

#include "BackupTexts.h"
#include "CopyEngine.h"
#include "EngineFixture.h"
#include "TreeSnapshot.h"
#include "Unprivileged.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

namespace brelune::backup {
namespace {

namespace fs = std::filesystem;
using brelune::test::readFile;
using test::listing;
using test::treeOf;

// Runs a ZipEngine over the fixture's source and destination; the constructor adds an empty file
// under Photos, so every archive also holds a zero-length entry.
class ZipEngineTest : public test::EngineFixture<ZipEngine> {
 protected:
  ZipEngineTest() { m_root.write("Mes Documents/Photos/vide.txt", ""); }

  BackupOutcome runPlain() {
    return m_engine.ZipBackup(collect());
  }
  BackupOutcome runVersioned() {
    return m_engine.ZipBackupVersioned(collect());
  }
};

// Runs Python's zipfile on the archive: every entry must read back (CRC
// checked) and equal the file of the same relative path under source, and
// every file of the source must be in the archive. Prints what differs.
std::string compareWithPython(const std::string& archive, const std::string& source) {
  const std::string script =
      "import os, sys, zipfile\n"
      "archive, source = sys.argv[1], sys.argv[2]\n"
      "z = zipfile.ZipFile(archive)\n"
      "bad = z.testzip()\n"
      "if bad: print('bad entry', bad)\n"
      "names = set()\n"
      "for info in z.infolist():\n"
      "    names.add(info.filename)\n"
      "    with open(os.path.join(source, info.filename), 'rb') as f:\n"
      "        if z.read(info) != f.read(): print('differs', info.filename)\n"
      "for folder, _, files in os.walk(source):\n"
      "    for name in files:\n"
      "        rel = os.path.relpath(os.path.join(folder, name), source)\n"
      "        if rel not in names: print('missing', rel)\n";
  std::string output;
  // The script is written next to the archive and removed before returning.
  const std::string scriptFile = archive + ".check.py";
  {
    FILE* out = fopen(scriptFile.c_str(), "w");
    fputs(script.c_str(), out);
    fclose(out);
  }
  // Every line the script prints, stderr included, is collected, so a matching archive yields "";
  // a nonzero exit from python3 appends a note.
  if (FILE* pipe = popen(("python3 '" + scriptFile + "' '" + archive + "' '" + source + "' 2>&1").c_str(), "r")) {
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe)) output += buffer;
    if (pclose(pipe) != 0) output += "python3 failed";
  } else {
    output = "python3 could not be started";
  }
  fs::remove(scriptFile);
  return output;
}

bool unzipTests(const std::string& archive) {
  // unzip -t tests every entry; -qq and the redirection silence it, so only the exit status
  // counts.
  return std::system(("unzip -tqq '" + archive + "' >/dev/null 2>&1").c_str()) == 0;
}

TEST_F(ZipEngineTest, PlainZipKeepsEachPreviousArchiveUnderANewName) {
  const auto first = runPlain();
  EXPECT_FALSE(first.abandoned);
  EXPECT_EQ(first.target.toStdString(), m_dest + "Docs.zip");
  EXPECT_EQ(listing(m_dest), "Docs.zip");
  ASSERT_EQ(m_host.infos.size(), 1);
  EXPECT_EQ(m_host.infos.last(), texts::backupDone() + "\n" + first.target);
  // Level 9 and relative paths are what the engine's zipper was left set to after the run.
  EXPECT_EQ(m_engine.zipper().PackLevel(), 9);
  EXPECT_TRUE(m_engine.zipper().RelativePaths());

  const std::string firstBytes = readFile(m_dest + "Docs.zip");
  m_root.write("Mes Documents/nouveau.txt", "2");
  runPlain();
  // The second plain run renames the previous Docs.zip, byte for byte, to Docsx.zip before writing
  // a new Docs.zip.
  EXPECT_EQ(listing(m_dest), "Docs.zip|Docsx.zip");
  EXPECT_EQ(readFile(m_dest + "Docsx.zip"), firstBytes);
  const std::string secondBytes = readFile(m_dest + "Docs.zip");
  runPlain();
  // With Docsx.zip taken, the older archive gets a copy name: Docsx - Copie.zip, then Docsx -
  // Copie (2).zip.
  EXPECT_EQ(listing(m_dest), "Docs.zip|Docsx - Copie.zip|Docsx.zip");
  EXPECT_EQ(readFile(m_dest + "Docsx - Copie.zip"), secondBytes);
  runPlain();
  EXPECT_EQ(listing(m_dest), "Docs.zip|Docsx - Copie (2).zip|Docsx - Copie.zip|Docsx.zip");
  EXPECT_EQ(compareWithPython(m_dest + "Docs.zip", m_source), "");
  // recordCount went up once for each of the four complete runs.
  EXPECT_EQ(m_host.recordCount, 4);
}

TEST_F(ZipEngineTest, VersionedZipTakesTheNumberAfterAVersionedCopyOfTheSameName) {
  EXPECT_EQ(runVersioned().target.toStdString(), m_dest + "Docs 00001.zip");
  EXPECT_EQ(runVersioned().target.toStdString(), m_dest + "Docs 00002.zip");
  CopyEngine copies(m_host, m_counters);
  // Zip and copy versions of Docs share m_counters, so the copy takes 3 and the next zip takes 4.
  EXPECT_EQ(copies.CopyBackupVersioned(collect()).target.toStdString(), m_dest + "Docs 00003/");
  EXPECT_EQ(runVersioned().target.toStdString(), m_dest + "Docs 00004.zip");
  EXPECT_EQ(listing(m_dest), "Docs 00001.zip|Docs 00002.zip|Docs 00003|Docs 00004.zip");
  EXPECT_EQ(m_host.progressTexts.first(), texts::zipVersionedProgress());
}

TEST_F(ZipEngineTest, AbandonRemovesThePartialArchiveAndGivesThePreviousOneItsName) {
  // Stops a run at the host's second check, then requires the abandon question and the clean-up
  // wait, and requires the destination files and the record count to be exactly as before.
  const auto abandon = [&](auto run, const char* stage) {
    SCOPED_TRACE(stage);
    const auto before = treeOf(m_dest);
    const int records = m_host.recordCount;
    m_host.checks = 0;
    m_host.stopAtCheck = 2;
    const auto outcome = run();
    m_host.stopAtCheck = 0;
    EXPECT_TRUE(outcome.abandoned);
    EXPECT_EQ(m_host.questions.last(), texts::abandonQuestion());
    EXPECT_EQ(m_host.waits.last(), texts::abandonCleanUp());
    EXPECT_EQ(treeOf(m_dest), before);
    EXPECT_EQ(m_host.recordCount, records);
  };
  abandon([&] { return runPlain(); }, "first plain run");
  // An abandoned first run leaves no archive at all.
  EXPECT_EQ(listing(m_dest), "");
  runPlain();
  m_root.write("Mes Documents/lettre.txt", "Bonjour modifié");
  abandon([&] { return runPlain(); }, "second plain run");
  runPlain();
  abandon([&] { return runPlain(); }, "third plain run");
  abandon([&] { return runVersioned(); }, "versioned run");
  // The abandoned third plain run and the abandoned versioned run leave Docs.zip and Docsx.zip as
  // the second complete run left them, with no numbered archive.
  EXPECT_EQ(listing(m_dest), "Docs.zip|Docsx.zip");
}

TEST_F(ZipEngineTest, ArchiveOpensInUnzipAndPythonWithEveryFileIdentical) {
  // A fixed seed makes the 600000 bytes of letters a to g the same on every run.
  std::mt19937 random(7);
  std::string noise(600000, '\0');
  for (char& c : noise) c = char(random() % 7 + 'a');
  m_root.write("Mes Documents/Gros/données.bin", noise);
  m_root.write("Mes Documents/Gros/sous dossier/très/profond.txt", std::string(100000, 'z'));
  m_root.write("Mes Documents/.caché", "hidden");
  // Listed twice by two include masks, packed once.
  const auto job = collect("*.txt;*.t*;*.bin;*.jpg;readme.;.*");
  EXPECT_EQ(std::count(job.files->begin(), job.files->end(), m_source + "lettre.txt"), 2);
  const auto outcome = m_engine.ZipBackup(job);
  // Nothing is counted as not backed up, even though the file list holds a duplicate.
  EXPECT_EQ(outcome.notBackedUp, 0);
  const std::string archive = m_dest + "Docs.zip";
  EXPECT_TRUE(unzipTests(archive));
  EXPECT_EQ(compareWithPython(archive, m_source), "");
}

// Runs a plain zip backup and returns how many files it could not pack.
int notPackedAsUnprivileged(ZipEngine& engine, const BackupJob& job) {
  // As root the lambda runs in the forked child, so its count comes back as the exit status, 0 to
  // 255.
  return test::runUnprivileged([&] { return engine.ZipBackup(job).notBackedUp; });
}

TEST_F(ZipEngineTest, CountsTheFilesThatCouldNotBePacked) {
  m_root.write("Mes Documents/secret.txt", "private");
  // Two files cannot be packed: secret.txt has no permissions at all, and dangling.txt points at a
  // file that does not exist.
  fs::permissions(m_source + "secret.txt", fs::perms::none);
  fs::create_symlink(m_source + "missing.txt", m_source + "dangling.txt");
  openToUnprivileged();
  EXPECT_EQ(notPackedAsUnprivileged(m_engine, collect()), 2);
  // The archive is still written and passes unzip's test.
  EXPECT_TRUE(unzipTests(m_dest + "Docs.zip"));
}

}  // namespace
}  // namespace brelune::backup
