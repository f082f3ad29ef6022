// Updating an existing archive: kept entries are copied byte for byte,
// newer files are recompressed in their old place, new files follow, and a
// failed update leaves the old archive exactly as it was.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "TZipper.h"
#include "TempDir.h"
#include "ZipToolChecks.h"

namespace brelune::zip {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// Moves the file's modification time back by daysAgo whole days from now, so the archived copies
// are clearly older than the later change to b; for example, daysAgo 30 sets the time to now minus
// 720 hours.
void setTime(const std::string& path, int daysAgo) {
  fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::hours(24 * daysAgo));
}

// Builds exactly size bytes of repetitive text. Each word is the letter c, then i*7919 mod 1000,
// then a space; for c 'a' that gives "a0 ", "a919 ", "a838 ". The loop stops after the first word
// that reaches size, and substr trims the overshoot.
std::string text(char c, size_t size) {
  std::string s;
  for (size_t i = 0; s.size() < size; ++i)
    s += std::string(1, c) + std::to_string(i * 7919 % 1000) + " ";
  return s.substr(0, size);
}

// The bytes of an entry's local header and data in an archive.
std::string localRecord(const std::string& archive, const test::CentralRecord& entry) {
  // The whole archive is read on each call, so several records can be compared across two archive
  // files.
  const std::string bytes = test::readFile(archive);
  const size_t at = entry.localHeaderOffset;
  // In a local file header the name length sits at offset 26 and the extra field length at offset
  // 28, each 16-bit little-endian. The record is the fixed 30-byte header, the name, the extra
  // field, then compressedSize data bytes.
  const size_t nameLength = static_cast<uint8_t>(bytes[at + 26]) | (static_cast<uint8_t>(bytes[at + 27]) << 8);
  const size_t extraLength = static_cast<uint8_t>(bytes[at + 28]) | (static_cast<uint8_t>(bytes[at + 29]) << 8);
  return bytes.substr(at, 30 + nameLength + extraLength + entry.compressedSize);
}

// Makes an archive of a, b and sub/c, all dated 30 days back, and saves its bytes and layout. It
// then rewrites b with 30000 bytes of different text dated one day back and creates d. Each test
// therefore starts with an unchanged file, a newer file and one not yet in the archive.
struct UpdateFixture {
  explicit UpdateFixture(const TempDir& dir) : archive(dir / "backup.zip"), root(dir.mkdir("Docs")) {
    a = dir.write("Docs/a.txt", text('a', 20000));
    b = dir.write("Docs/b.txt", text('b', 20000));
    c = dir.write("Docs/sub/c.txt", text('c', 20000));
    for (const auto& file : {a, b, c})
      setTime(file, 30);
    TZipper zipper;
    setUp(zipper);
    zipper.FilesList = {a, b, c};
    // One for each of the three files written.
    EXPECT_EQ(zipper.Zip(), 3);
    before = test::readFile(archive);
    layoutBefore = test::readLayout(archive);
    // b changes and gets newer; d is new.
    dir.write("Docs/b.txt", text('B', 30000));
    setTime(b, 1);
    d = dir.write("Docs/d.txt", text('d', 500));
  }

  // Every zipper in these tests gets the same level, archive, root and relative-path setting, so a
  // later update computes the same entry names as the first run.
  void setUp(TZipper& zipper) const {
    zipper.SetPackLevel(9);
    zipper.SetZipName(archive);
    zipper.SetRootDir(root);
    zipper.SetRelativePaths(true);
  }

  std::string archive, root, a, b, c, d, before;
  test::ArchiveLayout layoutBefore;
};

std::vector<std::string> names(const test::ArchiveLayout& layout) {
  std::vector<std::string> result;
  for (const auto& entry : layout.entries)
    result.push_back(entry.name);
  return result;
}

// No ZipAction is set, so this run uses the default update. a and c are not newer and are kept, b
// is newer and replaced at index 1, and d is appended. The count of 2 is b plus d.
TEST(ZipperUpdate, KeepsUnchangedEntriesReplacesNewerInPlaceAndAppendsNew) {
  TempDir dir;
  UpdateFixture fixture(dir);
  TZipper zipper;
  fixture.setUp(zipper);
  std::vector<std::pair<TUpdateAction, int>> updates;
  zipper.OnUpdate = [&](TZipper*, TUpdateAction action, int index) { updates.emplace_back(action, index); };
  zipper.FilesList = {fixture.a, fixture.b, fixture.c, fixture.d};
  EXPECT_EQ(zipper.Zip(), 2);

  const test::ArchiveLayout after = test::readLayout(fixture.archive);
  EXPECT_EQ(names(after), (std::vector<std::string>{"a.txt", "b.txt", "sub/c.txt", "d.txt"}));
  // The saved original bytes go to a separate file so localRecord can read the old records for a
  // byte comparison.
  const std::string oldArchive = dir.write("old.zip", fixture.before);
  // The kept entries a (index 0) and sub/c (index 2) must match header and data byte for byte, not
  // just in content.
  EXPECT_EQ(localRecord(fixture.archive, after.entries[0]), localRecord(oldArchive, fixture.layoutBefore.entries[0]));
  EXPECT_EQ(localRecord(fixture.archive, after.entries[2]), localRecord(oldArchive, fixture.layoutBefore.entries[2]));
  EXPECT_NE(after.entries[1].crc, fixture.layoutBefore.entries[1].crc);
  EXPECT_EQ(after.entries[1].uncompressedSize, 30000u);
  // Only entries already in the archive report an OnUpdate event. The appended d produces none.
  EXPECT_EQ(updates, (std::vector<std::pair<TUpdateAction, int>>{
                         {TUpdateAction::uaKeeping, 0}, {TUpdateAction::uaReplacing, 1}, {TUpdateAction::uaKeeping, 2}}));
  EXPECT_EQ(test::checkWithTools(fixture.archive), "");
  const std::string out = dir / "out";
  ASSERT_TRUE(test::extractWith("unzip", fixture.archive, out));
  EXPECT_EQ(test::readFile(out + "/b.txt"), test::readFile(fixture.b));
  EXPECT_EQ(test::readFile(out + "/d.txt"), test::readFile(fixture.d));
  // The component now holds the new directory.
  EXPECT_EQ(zipper.Count(), 4);
  // A name beginning with "BRZ" (rfind at position 0 is a prefix test) counts as a leftover
  // temporary file.
  for (const auto& entry : fs::directory_iterator(dir.path()))
    EXPECT_NE(entry.path().filename().string().rfind("BRZ", 0), 0u) << "temporary file left";
}

// Freshen replaces only existing entries whose file is newer, here b, so it returns 1 and skips
// the new d. Replace then recompresses c and a even though they are not newer. Entries keep their
// archive order despite the list order c, a, and b keeps the 30000 bytes stored by freshen.
TEST(ZipperUpdate, ReplaceRecompressesEveryListedFileAndFreshenAddsNothingNew) {
  TempDir dir;
  UpdateFixture fixture(dir);
  {
    TZipper zipper;
    fixture.setUp(zipper);
    zipper.ZipAction = TZipAction::zaFreshen;
    zipper.FilesList = {fixture.a, fixture.b, fixture.c, fixture.d};
    EXPECT_EQ(zipper.Zip(), 1);
    EXPECT_EQ(names(test::readLayout(fixture.archive)), (std::vector<std::string>{"a.txt", "b.txt", "sub/c.txt"}));
  }
  {
    TZipper zipper;
    fixture.setUp(zipper);
    zipper.ZipAction = TZipAction::zaReplace;
    zipper.FilesList = {fixture.c, fixture.a};
    EXPECT_EQ(zipper.Zip(), 2);
    const auto after = test::readLayout(fixture.archive);
    EXPECT_EQ(names(after), (std::vector<std::string>{"a.txt", "b.txt", "sub/c.txt"}));
    EXPECT_EQ(after.entries[1].uncompressedSize, 30000u);
    EXPECT_EQ(test::checkWithTools(fixture.archive), "");
  }
}

TEST(ZipperUpdate, AFailedUpdateLeavesTheOldArchiveAsItWas) {
  TempDir dir;
  UpdateFixture fixture(dir);
  TZipper zipper;
  fixture.setUp(zipper);
  // Setting stopNow makes Zip throw EUserCanceled. The archive must stay byte-identical to its
  // state before the update.
  zipper.OnStartZipInfo = [](TZipper*, int, int64_t, TEndCentral&, bool& stopNow) { stopNow = true; };
  zipper.FilesList = {fixture.a, fixture.b, fixture.d};
  EXPECT_THROW(zipper.Zip(), EUserCanceled);
  EXPECT_EQ(test::readFile(fixture.archive), fixture.before);
  for (const auto& entry : fs::directory_iterator(dir.path()))
    EXPECT_NE(entry.path().filename().string().rfind("BRZ", 0), 0u) << "temporary file left";
}

TEST(ZipperUpdate, SkippedReplacementKeepsTheOldEntry) {
  TempDir dir;
  UpdateFixture fixture(dir);
  TZipper zipper;
  fixture.setUp(zipper);
  // Every file is skipped, so neither b's replacement nor d's addition happens. The count is 0,
  // the size is unchanged and the old b entry stays in place.
  zipper.OnStartZip = [](TZipper*, const std::string&, TZipHeaderInfo&, bool& skip) { skip = true; };
  zipper.FilesList = {fixture.b, fixture.d};
  EXPECT_EQ(zipper.Zip(), 0);
  EXPECT_EQ(test::readFile(fixture.archive).size(), fixture.before.size());
  EXPECT_EQ(names(test::readLayout(fixture.archive)), (std::vector<std::string>{"a.txt", "b.txt", "sub/c.txt"}));
}

TEST(ZipperUpdate, BuiltInTempPathAndMovedBesideTheArchive) {
  TempDir dir;
  UpdateFixture fixture(dir);
  const std::string elsewhere = dir.mkdir("elsewhere");
  TZipper zipper;
  fixture.setUp(zipper);
  // The test checks that nothing remains in the given TempPath and that no BRZ file remains next
  // to the archive.
  zipper.TempPath = elsewhere;
  zipper.FilesList = {fixture.d};
  EXPECT_EQ(zipper.Zip(), 1);
  EXPECT_EQ(names(test::readLayout(fixture.archive)),
            (std::vector<std::string>{"a.txt", "b.txt", "sub/c.txt", "d.txt"}));
  EXPECT_TRUE(fs::is_empty(elsewhere));
  for (const auto& entry : fs::directory_iterator(dir.path()))
    EXPECT_NE(entry.path().filename().string().rfind("BRZ", 0), 0u) << "temporary file left";
}

TEST(ZipperUpdate, AFileThatIsNotAnArchiveIsLeftAlone) {
  TempDir dir;
  const std::string notZip = dir.write("notes.zip", "these are notes, not an archive");
  const std::string file = dir.write("a.txt", "a");
  TZipper zipper;
  zipper.SetZipName(notZip);
  zipper.FilesList = {file};
  // A file named .zip that is not an archive makes Zip throw EZipError, and its contents must stay
  // unchanged.
  EXPECT_THROW(zipper.Zip(), EZipError);
  EXPECT_EQ(test::readFile(notZip), "these are notes, not an archive");
  for (const auto& entry : fs::directory_iterator(dir.path()))
    EXPECT_NE(entry.path().filename().string().rfind("BRZ", 0), 0u) << "temporary file left";
}

TEST(ZipperUpdate, AnArchiveMadeByZipKeepsItsEntriesExtraFieldsAndComment) {
  // Skipped rather than failed when any of the external tools is absent.
  if (!test::toolExists("zip") || !test::toolExists("unzip") || !test::toolExists("7z"))
    GTEST_SKIP() << "zip, unzip or 7z missing";
  TempDir dir;
  dir.write("src/one.txt", text('1', 5000));
  dir.write("src/two.txt", text('2', 5000));
  const std::string archive = dir / "made-by-zip.zip";
  // zip -r packs the folder, then zip -z reads the archive comment from standard input.
  ASSERT_EQ(test::runCommand("cd " + test::shellQuote(dir / "src") + " && zip -q -r " + test::shellQuote(archive) +
                             " . && echo 'un commentaire' | zip -q -z " + test::shellQuote(archive)),
            0);
  const std::string three = dir.write("src/three.txt", text('3', 5000));
  TZipper zipper;
  zipper.SetZipName(archive);
  // The trailing slash on the root gives stored names without a leading separator, such as
  // "three.txt".
  zipper.SetRootDir(dir / "src/");
  zipper.SetRelativePaths(true);
  zipper.FilesList = {three};
  EXPECT_EQ(zipper.Zip(), 1);
  EXPECT_EQ(test::checkWithTools(archive), "");
  std::string listing;
  test::runCommand("unzip -z " + test::shellQuote(archive), &listing);
  EXPECT_NE(listing.find("un commentaire"), std::string::npos) << listing;
  const std::string out = dir / "out";
  ASSERT_TRUE(test::extractWith("7z", archive, out));
  // The extracted tree must equal src, which now also holds three.txt.
  EXPECT_EQ(test::snapshotTree(out), test::snapshotTree(dir / "src"));
}

}  // namespace
}  // namespace brelune::zip
