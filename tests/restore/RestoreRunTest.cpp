// Copy and zip restores: every file back at its place with its name, mode
// and time; the target's other files untouched; a file never replacing a
// folder nor the reverse; the refusal of a target inside the backup; the
// abandon question; damaged archives; and the closing messages.
#include "RestoreRun.h"

#include "FakeHost.h"
#include "RestoreTexts.h"
#include "TempDir.h"
#include "TreeSnapshot.h"

#include "zip/TZipper.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>

namespace brelune::restore {
namespace {

namespace fs = std::filesystem;
using backup::test::FakeHost;
using backup::test::treeOf;
using brelune::test::readFile;
using brelune::test::TempDir;
using End = RestoreOutcome::End;

// Converts TempDir's std::string paths to QString.
QString q(const std::string& path) { return QString::fromStdString(path); }

// The files of the backed-up folder as a backup holds them.
const std::map<std::string, std::string> kFiles = {
    {"lettre.txt", "Bonjour"},
    {"README", "sans extension"},
    {"sub/f.txt", "sous-dossier"},
    {"sub/deep/Photo.JPG", std::string(5000, 'p')},
    {"sub/deep/Photo.jpg", "autre casse"},
    {".cache/x", "caché"},
    {"caf\xe9-\xff.txt", "pas UTF-8"},
};

// The same without the name that is not valid UTF-8, whose way through an
// archive is the zip component's (ZipRestoreKeepsNameBytes).
std::map<std::string, std::string> zipFiles() {
  std::map<std::string, std::string> files = kFiles;
  // Only the name whose bytes are not UTF-8 is removed; every other entry is kept.
  files.erase("caf\xe9-\xff.txt");
  return files;
}

class RestoreRunTest : public ::testing::Test {
 protected:
  // m_host is declared before m_run, so it is built first and ready when m_run is constructed with
  // it.
  RestoreRunTest() : m_run(m_host) {}

  // A copy backup folder Dest/name holding kFiles, and leftovers of a killed
  // run that are never restored.
  std::string copyBackup(const std::string& name = "Docs") {
    // Every file of kFiles is written under Dest/<name>, sub folders included.
    for (const auto& [path, content] : kFiles) m_dir.write("Dest/" + name + "/" + path, content);
    ::chmod((m_dir / ("Dest/" + name + "/sub/f.txt")).c_str(), 0640);
    // lettre.txt is set to about 400 days old, so the time check after a restore cannot pass by
    // writing the current time.
    fs::last_write_time(m_dir / ("Dest/" + name + "/lettre.txt"),
                        fs::file_time_type::clock::now() - std::chrono::hours(24 * 400));
    // Two leftovers with the .brelune-tmp- prefix, a file and a folder, which restores must skip.
    m_dir.write("Dest/" + name + "/.brelune-tmp-123", "partiel");
    m_dir.write("Dest/" + name + "/sub/.brelune-tmp-dir/a.txt", "partiel");
    return m_dir / ("Dest/" + name);
  }

  // An archive of kFiles, packed by our own zip component.
  std::string zipBackup(const std::string& name,
                        const std::map<std::string, std::string>& files = zipFiles()) {
    // The files are written to a Source folder first and zipped from there.
    const std::string source = m_dir.mkdir("Source");
    for (const auto& [path, content] : files) m_dir.write("Source/" + path, content);
    zip::TZipper zipper;
    zipper.SetZipName(m_dir / ("Dest/" + name));
    // Dest must exist before Zip writes the archive into it.
    m_dir.mkdir("Dest");
    for (const auto& [path, content] : files) zipper.FilesList.push_back(source + path);
    zipper.SetRootDir(source);
    // With the root set and relative paths on, entries are stored as "sub/f.txt" and so on, which
    // the damaged-entry test searches for.
    zipper.SetRelativePaths(true);
    // Zip returns how many files it packed; one per map entry is expected.
    EXPECT_EQ(zipper.Zip(), int(files.size()));
    // Source is removed so the archive is the only copy of the files.
    fs::remove_all(source);
    return m_dir / ("Dest/" + name);
  }

  static std::map<std::string, std::string> expectedWith(
      std::map<std::string, std::string> extra) {
    // map::insert never overwrites a key, so an entry given in extra wins over kFiles: {{"README",
    // "x"}} would keep "x".
    extra.insert(kFiles.begin(), kFiles.end());
    return extra;
  }

  RestoreOutcome restoreCopy(const std::string& backup, const std::string& target) {
    return m_run.RestoreCopyBackup(q(backup), q(target));
  }

  TempDir m_dir;
  FakeHost m_host;
  TRestoreRun m_run;
};

TEST_F(RestoreRunTest, CopyRestoreIntoLongerAndShorterTargetsKeepsNamesModesAndTimes) {
  const std::string backup = copyBackup();
  for (const std::string& target :
       {m_dir / "t", m_dir / "un/chemin/beaucoup/plus/long/que/celui/de/la/sauvegarde"}) {
    SCOPED_TRACE(target);
    // Assigning keeps the same object m_run was built with and clears what the previous pass
    // recorded.
    m_host = FakeHost{};
    const RestoreOutcome outcome = restoreCopy(backup, target);
    EXPECT_EQ(outcome.end, End::Finished);
    EXPECT_EQ(outcome.notRestored, 0);
    EXPECT_EQ(treeOf(target), kFiles);
    struct stat restored {};
    ASSERT_EQ(::stat((target + "/sub/f.txt").c_str(), &restored), 0);
    // & 07777 drops the file-type bits, leaving the permission, setuid, setgid and sticky bits to
    // compare with the 0640 set in copyBackup.
    EXPECT_EQ(restored.st_mode & 07777, 0640u);
    // The restored file carries the backup's modification time, about 400 days old, not the moment
    // of the restore.
    EXPECT_EQ(fs::last_write_time(target + "/lettre.txt"),
              fs::last_write_time(backup + "/lettre.txt"));
    // A clean finish is a timed message with zero not restored, not a box waiting for Ok; the
    // target is named with a trailing slash.
    EXPECT_EQ(m_host.timedInfos, QStringList{texts::finished(q(target + "/"), 0)});
    EXPECT_EQ(m_host.timedInfoSeconds, 3);
    EXPECT_TRUE(m_host.infos.isEmpty());
    // One wait message while the backup is listed, then one progress box, and the window restored
    // once at the end.
    EXPECT_EQ(m_host.waits, QStringList{texts::listingWait()});
    EXPECT_EQ(m_host.progressTexts, QStringList{texts::progress(q(target + "/"))});
    EXPECT_EQ(m_host.restoreCount, 1);
  }
}

TEST_F(RestoreRunTest, TargetFilesTheBackupDoesNotHoldAreLeftAndOlderOnesReplaced) {
  const std::string backup = copyBackup();
  const std::string target = m_dir / "Docs";
  m_dir.write("Docs/nouveau.txt", "pas dans la sauvegarde");
  m_dir.write("Docs/sub/f.txt", "modifié depuis la sauvegarde, plus long que l'original");
  // Same name as a leftover in the backup: the user's file keeps its content because leftovers are
  // never restored.
  m_dir.write("Docs/.brelune-tmp-123", "le fichier de l'utilisateur");
  EXPECT_EQ(restoreCopy(backup, target).end, End::Finished);
  // nouveau.txt stays, and sub/f.txt, though longer, is replaced by the backup's shorter content.
  EXPECT_EQ(treeOf(target), expectedWith({{"nouveau.txt", "pas dans la sauvegarde"},
                                          {".brelune-tmp-123", "le fichier de l'utilisateur"}}));
}

TEST_F(RestoreRunTest, AFileNeverReplacesAFolderNorAFolderAFile) {
  const std::string backup = copyBackup();
  const std::string target = m_dir / "Docs";
  // A folder stands where the backup has lettre.txt, and a plain file where it has the sub folder.
  m_dir.write("Docs/lettre.txt/garde.txt", "un dossier où la sauvegarde a un fichier");
  m_dir.write("Docs/sub", "un fichier où la sauvegarde a un dossier");
  const RestoreOutcome outcome = restoreCopy(backup, target);
  EXPECT_EQ(outcome.end, End::Finished);
  EXPECT_EQ(outcome.notRestored, 4);  // lettre.txt and the three files below sub/
  EXPECT_EQ(readFile(target + "/lettre.txt/garde.txt"), "un dossier où la sauvegarde a un fichier");
  EXPECT_EQ(readFile(target + "/sub"), "un fichier où la sauvegarde a un dossier");
  // Files outside the clashes, such as README, are still restored.
  EXPECT_EQ(readFile(target + "/README"), "sans extension");
  // The count is told, and the box waits for "Ok".
  EXPECT_TRUE(m_host.timedInfos.isEmpty());
  EXPECT_EQ(m_host.infos, QStringList{texts::finished(q(target + "/"), 4)});
  EXPECT_TRUE(m_host.infos.first().endsWith("Attention : 4 fichier(s) n'ont pas pu être restaurés"));
}

TEST_F(RestoreRunTest, ATargetInsideTheBackupIsRefusedBeforeAnythingIsWritten) {
  const std::string backup = copyBackup();
  const auto before = treeOf(backup);
  // The backup itself, the same with a trailing slash, and a new folder below it all lie inside
  // the backup.
  for (const std::string& target : {backup, backup + "/", backup + "/sub/nouveau"}) {
    m_host = FakeHost{};
    EXPECT_EQ(restoreCopy(backup, target).end, End::Refused);
    EXPECT_EQ(m_host.errors.size(), 1);
    // No wait message means the refusal comes before the listing starts.
    EXPECT_TRUE(m_host.waits.isEmpty());
  }
  // Through a link too.
  fs::create_directory_symlink(backup, m_dir / "lien");
  // A link to the backup is followed on either side: as the backup path, and as part of a target
  // that does not exist yet.
  EXPECT_EQ(restoreCopy(m_dir / "lien", backup + "/sub").end, End::Refused);
  EXPECT_EQ(restoreCopy(backup, m_dir / "lien/nouveau/dossier").end, End::Refused);
  EXPECT_EQ(treeOf(backup), before);
  // Nothing was created inside the backup for the refused targets.
  EXPECT_FALSE(fs::exists(backup + "/sub/nouveau"));
  EXPECT_FALSE(fs::exists(backup + "/nouveau"));
}

TEST_F(RestoreRunTest, ABackupInsideTheTargetIsNeverWrittenOver) {
  // The folder held its destination when an older backup was made: the
  // backup Dest/Docs holds Dest/Docs/lettre.txt as "Docs/lettre.txt".
  const std::string backup = copyBackup();
  m_dir.write("Dest/Docs/Docs/lettre.txt", "ancienne copie");
  const RestoreOutcome outcome = restoreCopy(backup, m_dir / "Dest");
  EXPECT_EQ(outcome.end, End::Finished);
  // Only that nested entry is skipped, so the backup's lettre.txt keeps "Bonjour" while the other
  // files land under Dest.
  EXPECT_EQ(outcome.notRestored, 1);
  EXPECT_EQ(readFile(backup + "/lettre.txt"), "Bonjour");
  EXPECT_EQ(readFile(m_dir / "Dest/sub/f.txt"), "sous-dossier");
}

TEST_F(RestoreRunTest, NonResumesTheRestoreAndOuiStopsIt) {
  const std::string backup = copyBackup();
  // The fake host asks the abandon question at its second check; answering Non lets the restore go
  // on.
  m_host.stopAtCheck = 2;
  m_host.answerYes = false;
  EXPECT_EQ(restoreCopy(backup, m_dir / "a").end, End::Finished);
  EXPECT_EQ(m_host.questions, QStringList{texts::abandonQuestion()});
  // After Non, the progress box opens again with the same text.
  ASSERT_EQ(m_host.progressTexts.size(), 2);  // the box opened again
  EXPECT_EQ(m_host.progressTexts[1], m_host.progressTexts[0]);
  EXPECT_EQ(treeOf(m_dir / "a"), kFiles);

  m_host = FakeHost{};
  m_host.stopAtCheck = 2;
  m_host.answerYes = true;
  // Oui stops the run and sets AbortRequested.
  EXPECT_EQ(restoreCopy(backup, m_dir / "b").end, End::Stopped);
  EXPECT_TRUE(m_run.AbortRequested);
  EXPECT_EQ(treeOf(m_dir / "b").size(), 2u);  // what was written stays
  // A stop ends with a box, not a timed message.
  EXPECT_EQ(m_host.infos, QStringList{texts::stopped(q(m_dir / "b/"))});
  EXPECT_TRUE(m_host.timedInfos.isEmpty());
}

TEST_F(RestoreRunTest, EscDuringTheListingRestoresNothing) {
  const std::string backup = copyBackup();
  // Esc reads as held from the start, so the run is cancelled during the listing before the target
  // is even created.
  m_run.EscHeld = [] { return true; };
  EXPECT_EQ(restoreCopy(backup, m_dir / "t").end, End::Cancelled);
  EXPECT_FALSE(fs::exists(m_dir / "t"));
  // A cancel shows no message of any kind.
  EXPECT_TRUE(m_host.infos.isEmpty() && m_host.timedInfos.isEmpty() && m_host.errors.isEmpty());
}

TEST_F(RestoreRunTest, AnEmptyBackupStillFinishes) {
  // The backup holds only an empty folder: no file to restore, yet the run finishes with the one
  // timed message.
  m_dir.mkdir("Dest/Docs/vide");
  EXPECT_EQ(restoreCopy(m_dir / "Dest/Docs", m_dir / "t").end, End::Finished);
  EXPECT_EQ(m_host.timedInfos.size(), 1);
}

TEST_F(RestoreRunTest, ZipRestoreOfAnUpperCaseArchive) {
  // An upper-case name and extension, which the zip restore accepts like a lower-case one.
  const std::string archive = zipBackup("DOCS 00001.ZIP");
  const std::string target = m_dir / "Docs";
  m_dir.write("Docs/nouveau.txt", "gardé");
  // The archive's sub/f.txt replaces this content, while nouveau.txt, absent from the archive,
  // stays.
  m_dir.write("Docs/sub/f.txt", "remplacé");
  const RestoreOutcome outcome = m_run.RestoreFromZip(q(archive), q(target));
  EXPECT_EQ(outcome.end, End::Finished);
  EXPECT_EQ(outcome.notRestored, 0);
  auto expected = zipFiles();
  expected["nouveau.txt"] = "gardé";
  EXPECT_EQ(treeOf(target), expected);
  EXPECT_EQ(m_host.timedInfos, QStringList{texts::finished(q(target + "/"), 0)});
}

TEST_F(RestoreRunTest, ZipAbandonAnsweredNonGoesOnAndOuiStops) {
  const std::string archive = zipBackup("Docs.zip");
  // Abandon is asked at the first check here; Non lets the restore finish with every file.
  m_host.stopAtCheck = 1;
  m_host.answerYes = false;
  EXPECT_EQ(m_run.RestoreFromZip(q(archive), q(m_dir / "a")).end, End::Finished);
  EXPECT_EQ(m_host.questions.size(), 1);
  EXPECT_EQ(treeOf(m_dir / "a"), zipFiles());

  m_host = FakeHost{};
  m_host.stopAtCheck = 1;
  // answerYes keeps a fresh FakeHost's value here, and the run is expected to stop with fewer
  // files than the archive holds.
  EXPECT_EQ(m_run.RestoreFromZip(q(archive), q(m_dir / "b")).end, End::Stopped);
  EXPECT_LT(treeOf(m_dir / "b").size(), zipFiles().size());
  EXPECT_EQ(m_host.infos, QStringList{texts::stopped(q(m_dir / "b/"))});
}

TEST_F(RestoreRunTest, ZipRestoreKeepsNameBytes) {
  // kFiles includes the name that is not UTF-8; its bytes must come back unchanged.
  const std::string archive = zipBackup("Docs.zip", kFiles);
  EXPECT_EQ(m_run.RestoreFromZip(q(archive), q(m_dir / "t")).end, End::Finished);
  EXPECT_EQ(treeOf(m_dir / "t"), kFiles);
}

TEST_F(RestoreRunTest, ADamagedArchiveIsReportedAndNeverAnnouncedFinished) {
  // A file that is not an archive at all.
  m_dir.write("Dest/Docs.zip", "ceci n'est pas une archive");
  std::string truncated = readFile(zipBackup("Docs 00001.zip"));
  // The second damaged archive is a real one cut to a third of its size; the intact one stays in
  // Dest too.
  truncated.resize(truncated.size() / 3);
  m_dir.write("Dest/Docs 00002.zip", truncated);
  for (const char* name : {"Dest/Docs.zip", "Dest/Docs 00002.zip"}) {
    SCOPED_TRACE(name);
    m_host = FakeHost{};
    // The target file is rewritten before each pass so the check at the end sees what this pass
    // left.
    m_dir.write("cible/sub/f.txt", "actuel");
    const RestoreOutcome outcome = m_run.RestoreFromZip(q(m_dir / name), q(m_dir / "cible"));
    // Either end is accepted: a failure with its error shown, or a finish that counts unreadable
    // entries.
    if (outcome.end == End::Failed) {
      EXPECT_FALSE(outcome.error.isEmpty());
      EXPECT_EQ(m_host.errors, QStringList{texts::failed(outcome.error)});
    } else {
      // A truncated archive may be read from its local headers: what cannot
      // be read is counted, never announced as a plain success.
      EXPECT_GT(outcome.notRestored, 0);
      EXPECT_TRUE(m_host.timedInfos.isEmpty());
    }
    EXPECT_EQ(m_host.restoreCount, 1);  // the window came back, the box closed
    // The existing file is never emptied by a damaged archive.
    EXPECT_EQ(readFile(m_dir / "cible/sub/f.txt").empty(), false);
  }
}

TEST_F(RestoreRunTest, ADamagedEntryLeavesTheExistingFileUnchanged) {
  const std::string archive = zipBackup("Docs.zip");
  // Damage the stored data of "sub/deep/Photo.JPG" (5000 bytes of 'p',
  // deflated to a few bytes right after its name in the local header).
  std::string bytes = readFile(archive);
  // In a zip the local header with the name comes before the entry's data and the central
  // directory lies at the end, so the first match is the local header; "Photo.jpg" in lower case
  // does not match.
  const std::size_t name = bytes.find("sub/deep/Photo.JPG");
  ASSERT_NE(name, std::string::npos);
  // 18 is the length of "sub/deep/Photo.JPG", so the index lies two bytes past the name; XOR with
  // a nonzero value always changes the byte.
  bytes[name + 18 + 2] ^= 0x55;
  // Writes the damaged bytes back over the archive.
  std::ofstream(archive, std::ios::binary | std::ios::trunc) << bytes;
  // An existing file at the damaged entry's place, which must survive.
  m_dir.write("cible/sub/deep/Photo.JPG", "le fichier actuel");
  const RestoreOutcome outcome = m_run.RestoreFromZip(q(archive), q(m_dir / "cible"));
  EXPECT_EQ(outcome.end, End::Finished);
  // Only the damaged entry is counted; sub/f.txt and the others are still restored.
  EXPECT_EQ(outcome.notRestored, 1);
  EXPECT_EQ(readFile(m_dir / "cible/sub/deep/Photo.JPG"), "le fichier actuel");
  EXPECT_EQ(readFile(m_dir / "cible/sub/f.txt"), "sous-dossier");
  EXPECT_EQ(m_host.infos, QStringList{texts::finished(q(m_dir / "cible/"), 1)});
}

}  // namespace
}  // namespace brelune::restore
