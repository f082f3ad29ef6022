// The archive writer: archives checked by unzip, 7z and Python's zipfile and
// extracted by each of them, the header fields it writes, the file list
// expansion, progress, skipping and the failures that must leave nothing.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <random>

#include "ENotEnoughRoom.h"
#include "TZipper.h"
#include "TempDir.h"
#include "ZipToolChecks.h"

namespace brelune::zip {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// Gives the same text for the same seed. It appends words from a fixed list, some with accented
// letters, until size is reached, then cuts the text to exactly size bytes.
std::string randomText(size_t size, uint32_t seed) {
  std::mt19937 generator(seed);
  std::string text;
  static const char* const words[] = {"archive ", "dossier ", "fichier\n", "été ", "copie ", "zip "};
  while (text.size() < size)
    text += words[generator() % 6];
  return text.substr(0, size);
}

// Gives the same bytes for the same seed, each the low byte of one generator draw.
std::string randomBinary(size_t size, uint32_t seed) {
  std::mt19937 generator(seed);
  std::string bytes(size, '\0');
  for (char& c : bytes)
    c = static_cast<char>(generator());
  return bytes;
}

// A folder to back up, with the names and kinds of files that matter.
struct SourceTree {
  explicit SourceTree(const TempDir& dir) : root(dir.mkdir("Docs")) {
    // These are eight files: text, accented names, a name outside code page 437, binary data
    // ending in 3000 zeros, an empty file, random bytes and a file two folders down. With the
    // empty folder they make the 9 entries the tests count.
    files = {
        dir.write("Docs/notes.txt", randomText(100000, 1)),
        dir.write("Docs/Réunion équipe.txt", randomText(5000, 2)),
        dir.write("Docs/à faire/Ça marche.txt", randomText(3000, 3)),
        dir.write("Docs/Élan.bin", randomBinary(2000, 4) + std::string(3000, '\0')),
        dir.write("Docs/Łódź 東京.txt", "outside code page 437\n"),
        dir.write("Docs/empty.dat", ""),
        dir.write("Docs/random.bin", randomBinary(20000, 5)),
        dir.write("Docs/sub/deeper/Makefile", "all:\n\techo déjà\n"),
    };
    emptyFolder = dir.mkdir("Docs/Vide");
  }
  std::string root;  // ends with "/"
  std::vector<std::string> files;
  std::string emptyFolder;
};

// Uses level 9 and adds the empty folder last, as the ninth item, so that names are stored
// relative to Docs/.
void prepareBackup(TZipper& zipper, const std::string& archive, const SourceTree& tree) {
  zipper.SetPackLevel(9);
  zipper.SetZipName(archive);
  zipper.FilesList = tree.files;
  zipper.FilesList.push_back(tree.emptyFolder);
  zipper.SetRootDir(tree.root);
  zipper.SetRelativePaths(true);
}

class ZipperTools : public testing::Test {
 protected:
  // A missing tool skips the test from SetUp, before its body runs.
  void SetUp() override {
    for (const char* tool : {"unzip", "7z", "python3"})
      if (!test::toolExists(tool))
        GTEST_SKIP() << tool << " is not installed";
  }
};

TEST_F(ZipperTools, EveryToolAcceptsTheArchiveAndExtractsEveryFileAndName) {
  TempDir dir;
  SourceTree tree(dir);
  const std::string archive = dir / "backup.zip";
  TZipper zipper;
  prepareBackup(zipper, archive, tree);
  EXPECT_EQ(zipper.Zip(), 9);
  EXPECT_EQ(test::checkWithTools(archive), "");

  const auto expected = test::snapshotTree(tree.root);
  // extractWith calls Python's checker "python", while toolExists looks for the "python3" command.
  for (const std::string tool : {"unzip", "7z", "python"}) {
    SCOPED_TRACE(tool);
    const std::string out = dir / ("out-" + tool);
    ASSERT_TRUE(test::extractWith(tool, archive, out));
    // Each snapshot holds the empty folder as "Vide/", so every tool must recreate it as well.
    EXPECT_EQ(test::snapshotTree(out), expected);
  }
}

TEST_F(ZipperTools, ArchivesAtEveryLevelAndStoredAreAccepted) {
  TempDir dir;
  SourceTree tree(dir);
  for (int level = 0; level <= 9; ++level) {
    SCOPED_TRACE(level);
    const std::string archive = dir / ("level" + std::to_string(level) + ".zip");
    TZipper zipper;
    prepareBackup(zipper, archive, tree);
    // Overrides the level 9 that prepareBackup set.
    zipper.SetPackLevel(level);
    EXPECT_EQ(zipper.Zip(), 9);
    EXPECT_EQ(test::checkWithTools(archive), "");
  }
}

TEST(Zipper, HeaderFieldsFollowTheEntryKind) {
  TempDir dir;
  SourceTree tree(dir);
  const std::string archive = dir / "backup.zip";
  TZipper zipper;
  prepareBackup(zipper, archive, tree);
  ASSERT_EQ(zipper.Zip(), 9);

  const test::ArchiveLayout layout = test::readLayout(archive);
  ASSERT_EQ(layout.entries.size(), 9u);
  EXPECT_EQ(layout.endEntryCount, 9);
  std::map<std::string, test::CentralRecord> byName;
  for (const auto& record : layout.entries)
    byName[record.name] = record;

  // notes.txt is 100000 bytes of text. It is deflated (method 8) with flag 2 of level 9, internal
  // attribute 1 for text, external 0x20 (the DOS archive bit) and no extra field.
  const auto& notes = byName.at("notes.txt");
  EXPECT_EQ(notes.versionMadeBy, 20);
  EXPECT_EQ(notes.versionNeeded, 20);
  EXPECT_EQ(notes.flags, 2);
  EXPECT_EQ(notes.method, 8);
  EXPECT_EQ(notes.internalAttributes, 1);
  EXPECT_EQ(notes.externalAttributes, 0x20u);
  EXPECT_EQ(notes.uncompressedSize, 100000u);
  EXPECT_EQ(notes.extraLength, 0);
  // FilesList puts notes.txt first, so its local header starts the archive at offset 0.
  EXPECT_EQ(layout.entries[0].name, "notes.txt") << "entries follow FilesList";
  EXPECT_EQ(layout.entries[0].localHeaderOffset, 0u);

  // A name with non-ASCII letters gets a made-by value other than the plain 20, and bit 0x0800,
  // which marks a UTF-8 name, is added to flag 2.
  const auto& accented = byName.at("Réunion équipe.txt");
  EXPECT_EQ(accented.versionMadeBy, 0x0B14);
  EXPECT_EQ(accented.flags, 0x0802);
  EXPECT_EQ(byName.at("Łódź 東京.txt").flags & 0x0800, 0x0800);
  // Names from subfolders keep their folders below the root, joined by "/".
  EXPECT_EQ(byName.count("à faire/Ça marche.txt"), 1u);
  EXPECT_EQ(byName.count("sub/deeper/Makefile"), 1u);

  // Élan.bin holds random bytes before its zeros, so it is not flagged as text.
  EXPECT_EQ(byName.at("Élan.bin").internalAttributes, 0) << "binary";
  // An empty file is stored with size 0 and CRC 0, yet it keeps the text flag and flag 2 of a
  // level-9 file.
  const auto& empty = byName.at("empty.dat");
  EXPECT_EQ(empty.method, 0);
  EXPECT_EQ(empty.compressedSize, 0u);
  EXPECT_EQ(empty.crc, 0u);
  EXPECT_EQ(empty.internalAttributes, 1);
  EXPECT_EQ(empty.flags, 2);
  // 20000 random bytes do not shrink, so the entry's packed size equals its file size.
  const auto& random = byName.at("random.bin");
  EXPECT_EQ(random.method, 0) << "one block that does not shrink is stored";
  EXPECT_EQ(random.compressedSize, 20000u);
  // The folder entry keeps its trailing slash and is stored with no flags and zero size. Its
  // external attributes carry 0x10, the DOS directory bit.
  const auto& folder = byName.at("Vide/");
  EXPECT_EQ(folder.method, 0);
  EXPECT_EQ(folder.flags, 0);
  EXPECT_EQ(folder.internalAttributes, 2);
  EXPECT_EQ(folder.externalAttributes & 0x10, 0x10u);
  EXPECT_EQ(folder.uncompressedSize, 0u);
}

TEST(Zipper, EmptyFilesListGivesAnEndRecordAlone) {
  TempDir dir;
  TZipper zipper;
  zipper.SetZipName(dir / "empty.zip");
  EXPECT_EQ(zipper.Zip(), 0);
  // An end of central directory record with no comment is 22 bytes, so nothing else is written.
  EXPECT_EQ(fs::file_size(dir / "empty.zip"), 22u);
}

// A name of blanks makes Zip return 0 and leaves FilesList untouched, while the other runs empty
// it.
TEST(Zipper, BlankNameDoesNothing) {
  TZipper zipper;
  zipper.SetZipName("  ");
  zipper.FilesList = {"/etc/hostname"};
  EXPECT_EQ(zipper.Zip(), 0);
  EXPECT_EQ(zipper.FilesList.size(), 1u);
}

TEST(Zipper, CoupledSettings) {
  TZipper zipper;
  EXPECT_EQ(zipper.PackLevel(), 6);
  // Turning on relative paths turns on stored paths and recursion. Turning stored paths off then
  // clears both volumes and relative paths. Turning volumes on again brings back stored paths but
  // not relative paths.
  zipper.SetRelativePaths(true);
  EXPECT_TRUE(zipper.StorePaths());
  EXPECT_TRUE(zipper.Recurse());
  zipper.SetStoreVolumes(true);
  zipper.SetStorePaths(false);
  EXPECT_FALSE(zipper.StoreVolumes());
  EXPECT_FALSE(zipper.RelativePaths());
  zipper.SetStoreVolumes(true);
  EXPECT_TRUE(zipper.StorePaths());
  EXPECT_FALSE(zipper.RelativePaths());
}

TEST(Zipper, StoredFolderOfFilesInsideAndOutsideTheRoot) {
  TZipper zipper;
  zipper.SetRootDir("/data/");
  zipper.SetRelativePaths(true);
  // A name inside the root is stored relative to it. Outside the root, the full path is stored
  // without its leading slash. A folder keeps its trailing slash.
  EXPECT_EQ(zipper.StoredName("/data/Sub/a.txt"), "Sub/a.txt");
  EXPECT_EQ(zipper.StoredName("/data/a.txt"), "a.txt");
  EXPECT_EQ(zipper.StoredName("/elsewhere/x/b.txt"), "elsewhere/x/b.txt");
  EXPECT_EQ(zipper.StoredName("/data/Empty/"), "Empty/");
  zipper.SetStoreVolumes(true);
  EXPECT_EQ(zipper.StoredName("/elsewhere/x/b.txt"), "elsewhere/x/b.txt") << "never absolute";
  // This also turns relative paths off, so only the file name is stored.
  zipper.SetStorePaths(false);
  EXPECT_EQ(zipper.StoredName("/data/Sub/a.txt"), "a.txt");
}

// After Zip, the zipper's own entry list gives the stored names in archive order.
std::vector<std::string> entryNames(TZipper& zipper) {
  std::vector<std::string> names;
  for (int i = 0; i < zipper.Count(); ++i)
    names.push_back(zipper.Entry(i).FullName());
  return names;
}

TEST(Zipper, MasksExclusionsAndNoCompression) {
  TempDir dir;
  dir.write("root/a.txt", "a");
  dir.write("root/b.log", "b");
  dir.write("root/README", "readme");
  dir.write("root/sub/c.txt", "c");
  dir.write("root/sub/skip/d.txt", "d");
  dir.write("root/sub/e.TXT", std::string(1000, 'e'));
  const std::string root = dir / "root/";

  struct Case {
    std::vector<std::string> items;
    bool recurse;
    std::vector<std::string> exclude;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {{root + "*.txt"}, false, {}, {"a.txt"}},
      {{root + "*.txt"}, true, {}, {"a.txt", "sub/c.txt", "sub/e.TXT", "sub/skip/d.txt"}},
      {{">" + root + "*.txt"}, false, {}, {"a.txt", "sub/c.txt", "sub/e.TXT", "sub/skip/d.txt"}},
      {{"|" + root + "*.txt"}, true, {}, {"a.txt"}},
      {{root + "*."}, false, {}, {"README"}},
      {{root + "*.*"}, false, {}, {"README", "a.txt", "b.log"}},
      {{"*.log"}, false, {}, {"b.log"}},
      {{root + "*"}, true, {"*.txt"}, {"README", "b.log"}},
      {{root + "*.txt"}, true, {"*/skip/*"}, {"a.txt", "sub/c.txt", "sub/e.TXT"}},
      {{root + "*/*.txt"}, false, {}, {"sub/c.txt", "sub/e.TXT"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.items[0]);
    TZipper zipper;
    zipper.SetZipName(dir / "masks.zip");
    zipper.SetRootDir(root);
    zipper.SetRelativePaths(true);
    zipper.SetRecurse(c.recurse);
    zipper.ExcludeList = c.exclude;
    zipper.FilesList = c.items;
    zipper.Zip();
    auto names = entryNames(zipper);
    // The names are sorted, so only the set that each mask finds is compared, not the order of
    // expansion.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, c.expected);
    // Removing the archive makes each case write a new one instead of adding to the last.
    fs::remove(dir / "masks.zip");
  }
}

TEST(Zipper, FolderEntriesOnRecurseAndStoredWithoutCompression) {
  TempDir dir;
  dir.write("root/sub/c.txt", std::string(5000, 'c'));
  dir.write("root/a.jpg", std::string(5000, 'j'));
  TZipper zipper;
  zipper.SetZipName(dir / "x.zip");
  zipper.SetRootDir(dir / "root/");
  zipper.SetRelativePaths(true);
  // The folder sub gets an entry of its own, and the mask "*.JPG" matches a.jpg despite the case.
  zipper.AddDirEntriesOnRecurse = true;
  zipper.NoCompressList = {"*.JPG"};
  std::vector<std::string> recursed;
  zipper.OnRecursingFile = [&](TZipper*, const std::string& name) { recursed.push_back(name); };
  zipper.FilesList = {dir / "root/*"};
  EXPECT_EQ(zipper.Zip(), 3);
  EXPECT_EQ(entryNames(zipper), (std::vector<std::string>{"a.jpg", "sub/", "sub/c.txt"}));
  EXPECT_EQ(recursed.size(), 3u);
  const test::ArchiveLayout layout = test::readLayout(dir / "x.zip");
  // a.jpg is stored with internal attribute 0 although its bytes are text, while sub/c.txt is
  // deflated.
  EXPECT_EQ(layout.entries[0].method, 0);
  EXPECT_EQ(layout.entries[0].internalAttributes, 0);
  EXPECT_EQ(layout.entries[2].method, 8);
}

TEST(Zipper, MissingFilesDuplicatesAndNamesDifferingInCase) {
  TempDir dir;
  const std::string a = dir.write("root/Photo.JPG", "upper");
  const std::string b = dir.write("root/Photo.jpg", "lower");
  const std::string missing = dir / "root/gone.txt";
  TZipper zipper;
  zipper.SetZipName(dir / "x.zip");
  zipper.SetRootDir(dir / "root/");
  zipper.SetRelativePaths(true);
  std::vector<std::string> noSuchFile;
  std::vector<std::pair<TSkipReason, std::string>> skipped;
  zipper.OnNoSuchFile = [&](TZipper*, const std::string& name) { noSuchFile.push_back(name); };
  zipper.OnSkippingFile = [&](TUnZipper*, TSkipReason reason, const std::string& name, int, bool&) {
    skipped.emplace_back(reason, name);
  };
  zipper.FilesList = {a, missing, b, a};
  // The missing file goes to OnNoSuchFile, and the second a goes to OnSkippingFile with
  // srNoOverwrite. Photo.JPG and Photo.jpg differ only in case and are both kept.
  EXPECT_EQ(zipper.Zip(), 2);
  EXPECT_EQ(noSuchFile, std::vector<std::string>{missing});
  ASSERT_EQ(skipped.size(), 1u);
  EXPECT_EQ(skipped[0].first, TSkipReason::srNoOverwrite);
  EXPECT_EQ(entryNames(zipper), (std::vector<std::string>{"Photo.JPG", "Photo.jpg"}));
  EXPECT_TRUE(zipper.FilesList.empty());
}

TEST(Zipper, SkippingTheRestEndsWithAValidArchiveAndFullProgress) {
  TempDir dir;
  SourceTree tree(dir);
  const std::string archive = dir / "backup.zip";
  TZipper zipper;
  prepareBackup(zipper, archive, tree);
  int started = 0;
  // Every start from the fourth file on is skipped, which leaves three entries.
  zipper.OnStartZip = [&](TZipper*, const std::string&, TZipHeaderInfo&, bool& skip) {
    skip = ++started > 3;
  };
  std::vector<int> total;
  zipper.OnTotalPercentDone = [&](TUnZipper*, int percent) { total.push_back(percent); };
  bool completed = false;
  zipper.OnZipComplete = [&](TZipper*, int count) { completed = count == 3; };
  EXPECT_EQ(zipper.Zip(), 3);
  EXPECT_TRUE(completed);
  ASSERT_FALSE(total.empty());
  // Total progress still reaches 100 and never goes back, even though six items were skipped.
  EXPECT_EQ(total.back(), 100);
  EXPECT_TRUE(std::is_sorted(total.begin(), total.end()));
  EXPECT_EQ(test::readLayout(archive).entries.size(), 3u);
}

TEST(Zipper, ProgressOfEachFileReachesAHundred) {
  TempDir dir;
  const std::string big = dir.write("big.txt", randomText(600000, 9));
  TZipper zipper;
  zipper.SetZipName(dir / "x.zip");
  zipper.FilesList = {big};
  std::vector<int> file;
  zipper.OnFilePercentDone = [&](TUnZipper*, int percent) { file.push_back(percent); };
  std::vector<std::tuple<std::string, int64_t, int64_t>> ended;
  zipper.OnEndZip = [&](TZipper*, const std::string& name, int64_t size, int64_t packed, int64_t) {
    ended.emplace_back(name, size, packed);
  };
  EXPECT_EQ(zipper.Zip(), 1);
  ASSERT_GT(file.size(), 1u);
  EXPECT_EQ(file.back(), 100);
  ASSERT_EQ(ended.size(), 1u);
  EXPECT_EQ(std::get<1>(ended[0]), 600000);
  // OnEndZip reports the file's 600000 bytes and a smaller packed size.
  EXPECT_LT(std::get<2>(ended[0]), 600000);
}

TEST(Zipper, StopNowCancelsAndLeavesNoArchive) {
  TempDir dir;
  SourceTree tree(dir);
  const std::string archive = dir / "backup.zip";
  TZipper zipper;
  prepareBackup(zipper, archive, tree);
  // The tree's files hold 100000 + 5000 + 3000 + 5000 + 22 + 0 + 20000 + 18 = 133040 bytes.
  // Setting stopNow before any file makes Zip throw EUserCanceled.
  zipper.OnStartZipInfo = [](TZipper*, int files, int64_t bytes, TEndCentral&, bool& stopNow) {
    EXPECT_EQ(files, 9);
    EXPECT_GT(bytes, 130000);
    stopNow = true;
  };
  try {
    zipper.Zip();
    FAIL() << "no exception";
  } catch (const EUserCanceled& error) {
    EXPECT_STREQ(error.what(), "User canceled Zip operation");
  }
  // The canceled archive is removed, and FilesList is emptied all the same.
  EXPECT_FALSE(fs::exists(archive));
  EXPECT_TRUE(zipper.FilesList.empty());
}

// A file size limit makes the archive's writes fail the way a full disk does.
TEST(Zipper, FullDiskRaisesNotEnoughRoomAndLeavesNoArchive) {
  TempDir dir;
  const std::string big = dir.write("big.bin", randomBinary(3 * 1024 * 1024, 12));
  const std::string archive = dir / "full.zip";
  TZipper zipper;
  zipper.SetZipName(archive);
  zipper.FilesList = {big};

  // Ignoring SIGXFSZ makes a write past the limit fail with an error instead of ending the
  // process.
  signal(SIGXFSZ, SIG_IGN);
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  rlimit limited = saved;
  // The 1 MiB cap is below the 3 MiB of random bytes, which do not shrink, so the archive's writes
  // must fail.
  limited.rlim_cur = 1024 * 1024;
  setrlimit(RLIMIT_FSIZE, &limited);
  try {
    zipper.Zip();
    // ADD_FAILURE does not return the way FAIL does, so the limit below is always restored.
    ADD_FAILURE() << "no exception";
  } catch (const ENotEnoughRoom& error) {
    EXPECT_STREQ(error.what(), "Not enough room to write archive");
  }
  setrlimit(RLIMIT_FSIZE, &saved);
  EXPECT_FALSE(fs::exists(archive));
}

TEST(Zipper, AnArchiveThatCannotBeCreatedRaisesAndLeavesNothing) {
  TempDir dir;
  const std::string file = dir.write("a.txt", "a");
  TZipper zipper;
  // The folder does not exist, so the archive cannot be created, and FilesList is still emptied.
  zipper.SetZipName(dir / "no/such/folder/x.zip");
  zipper.FilesList = {file};
  EXPECT_THROW(zipper.Zip(), EFOpenError);
  EXPECT_TRUE(zipper.FilesList.empty());
}

TEST(Zipper, DisposeDeletesTheAddedFilesUnlessTheHandlerKeepsThem) {
  TempDir dir;
  const std::string a = dir.write("a.txt", "a");
  const std::string b = dir.write("b.txt", "b");
  TZipper zipper;
  zipper.SetZipName(dir / "x.zip");
  // Dispose deletes each source file once it has been added, unless OnDisposeFile sets skip; here
  // the handler keeps b.
  zipper.Dispose = true;
  zipper.OnDisposeFile = [&](TZipper*, const std::string& name, bool& skip) { skip = name == b; };
  zipper.FilesList = {a, b};
  EXPECT_EQ(zipper.Zip(), 2);
  EXPECT_FALSE(fs::exists(a));
  EXPECT_TRUE(fs::exists(b));
}

}  // namespace
}  // namespace brelune::zip
