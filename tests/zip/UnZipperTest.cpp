// The extractor on archives built in the test: normal extraction, damaged
// archives, unsafe paths, overwrite rules, skipping, time stamps.
#include "ArchiveBuilder.h"
#include "DosDateTime.h"
#include "InflateTestSupport.h"
#include "TUnZipper.h"
#include "TempDir.h"
#include "ZipExceptions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace brelune::zip::test {
namespace {

namespace fs = std::filesystem;
using brelune::test::TempDir;
using brelune::test::readFile;

// Collects what each callback reports so tests can assert on it afterwards. completeCount and
// lastTotalPercent start at -1, which tells "never called" apart from a reported 0.
struct Recorder {
  std::vector<std::string> ended;
  std::vector<std::string> skipped;
  std::vector<TSkipReason> reasons;
  std::vector<int> badCrc;
  std::vector<std::string> messages;
  int completeCount = -1;
  int lastTotalPercent = -1;

  void attach(TUnZipper& u) {
    u.OnEndUnZip = [this](TUnZipper*, int, const std::string& name) { ended.push_back(name); };
    u.OnSkippingFile = [this](TUnZipper*, TSkipReason r, const std::string& name, int, bool&) {
      skipped.push_back(name);
      reasons.push_back(r);
    };
    u.OnBadCRC = [this](TUnZipper*, uint32_t, uint32_t, int index) { badCrc.push_back(index); };
    u.OnUnZipComplete = [this](TUnZipper*, int n) { completeCount = n; };
    u.OnTotalPercentDone = [this](TUnZipper*, int p) { lastTotalPercent = p; };
    // Each message is stored as caption|text and answered false. In the Prompt overwrite case
    // below, that answer leaves every existing file untouched.
    u.ShowMessage = [this](const ZipMessage& m) {
      messages.push_back(m.caption + "|" + m.text);
      return false;
    };
  }
};

// Writes the bytes as archive.zip inside the temporary folder and returns that path.
std::string writeArchive(const TempDir& dir, const std::string& bytes) {
  return dir.write("archive.zip", bytes);
}

TEST(UnZipperTest, ExtractsFilesFoldersTimesAndAttributes) {
  TempDir dir;
  const std::string big = textLikeData(500'000, 11);
  TestEntry readOnly{"sub/ro.txt", "read only", 0};
  readOnly.externalAttributes = 0x21;
  // The entries cover a deflated file, a 500 KB deflated file, two folder entries, a stored empty
  // file and a read-only file with external attributes 0x21.
  const std::string archive = writeArchive(
      dir, buildArchive({{"top.txt", "hello", 8}, {"sub/", "", 0}, {"sub/big.txt", big, 8},
                         readOnly, {"empty/", "", 0}, {"zero.bin", "", 0}},
                        "the comment"));
  TUnZipper u;
  Recorder rec;
  rec.attach(u);
  configureRestore(u, archive, dir / "out/");
  // The trailing slash given to configureRestore is dropped from DestDir.
  EXPECT_EQ(u.DestDir(), dir / "out");
  EXPECT_EQ(u.UnZip(), 6);
  EXPECT_EQ(rec.completeCount, 6);
  EXPECT_EQ(rec.lastTotalPercent, 100);
  // UnZip empties FilesList when it finishes. Later tests therefore set it to "*.*" again before
  // each repeated run.
  EXPECT_TRUE(u.FilesList.empty());
  EXPECT_EQ(readFile(dir / "out/top.txt"), "hello");
  EXPECT_EQ(readFile(dir / "out/sub/big.txt"), big);
  EXPECT_EQ(readFile(dir / "out/zero.bin"), "");
  EXPECT_TRUE(fs::is_directory(dir / "out/empty"));
  // 0x21 includes the DOS read-only bit, which must leave the extracted file without owner write
  // permission.
  const auto perms = fs::status(dir / "out/sub/ro.txt").permissions();
  EXPECT_EQ(perms & fs::perms::owner_write, fs::perms::none);
  const auto stamp = fs::last_write_time(dir / "out/top.txt");
  // The file's modification time must equal this DOS stamp converted to local time.
  EXPECT_EQ(std::chrono::system_clock::to_time_t(std::chrono::file_clock::to_sys(stamp)),
            DosDateTimeToTime(0x5A8C6E2B));
  EXPECT_EQ(u.ZipComment(), "the comment");
}

TEST(UnZipperTest, EmptyFileIsAnArchiveWithoutEntries) {
  TempDir dir;
  const std::string archive = writeArchive(dir, "");
  TUnZipper u;
  Recorder rec;
  rec.attach(u);
  // The zero-byte file passes the end-record search as an archive without entries, so UnZip
  // returns 0 and OnUnZipComplete still fires with 0.
  configureRestore(u, archive, dir / "out");
  EXPECT_EQ(u.UnZip(), 0);
  EXPECT_EQ(rec.completeCount, 0);
}

TEST(UnZipperTest, ArchiveWithoutEndRecordIsIncomplete) {
  TempDir dir;
  const std::string whole = buildArchive({{"a.txt", textLikeData(10'000, 1), 8}});
  // Cutting 30 bytes removes the whole 22-byte end record. In the default mode UnZip throws
  // EIncompleteZip before creating any file.
  const std::string archive = writeArchive(dir, whole.substr(0, whole.size() - 30));
  TUnZipper u;
  configureRestore(u, archive, dir / "out");
  try {
    u.UnZip();
    FAIL() << "no exception";
  } catch (const EIncompleteZip& e) {
    EXPECT_STREQ(e.what(), "Incomplete Zip File");
  }
  EXPECT_FALSE(fs::exists(dir / "out/a.txt"));

  u.IncompleteZipMode = TIncompleteZipMode::izAssumeNotAZip;
  u.FilesList = {"*.*"};
  try {
    u.UnZip();
    FAIL() << "no exception";
  } catch (const ENotAZipFile& e) {
    EXPECT_STREQ(e.what(), "Not a valid zip file!");
  }
  // Assumed damaged, the entries are recovered from the local headers.
  u.IncompleteZipMode = TIncompleteZipMode::izAssumeBad;
  u.FilesList = {"*.*"};
  EXPECT_EQ(u.UnZip(), 1);
  EXPECT_EQ(readFile(dir / "out/a.txt"), textLikeData(10'000, 1));
}

TEST(UnZipperTest, NotAZipAtAllAssumedBadRaisesBadZipFile) {
  TempDir dir;
  // With izAssumeBad but no header anywhere in 5000 bytes of text, recovery finds nothing and
  // throws EBadZipFile.
  const std::string archive = writeArchive(dir, std::string(5000, 'z'));
  TUnZipper u;
  configureRestore(u, archive, dir / "out");
  u.IncompleteZipMode = TIncompleteZipMode::izAssumeBad;
  try {
    u.UnZip();
    FAIL() << "no exception";
  } catch (const EBadZipFile& e) {
    EXPECT_STREQ(e.what(), "Not a valid zip file!");
  }
}

TEST(UnZipperTest, DamagedCentralDirectoryIsRecovered) {
  TempDir dir;
  std::string bytes = buildArchive({{"one.txt", "first", 8}, {"two/two.txt", "second", 8},
                                    {"three.txt", "third", 0}});
  // Break the signature of the second central header.
  const size_t central = centralDirectoryOffset(bytes);
  // The search starts four bytes after the first central header so it skips that header's own
  // signature and finds the second. Changing byte 2 breaks the signature, yet all three entries
  // are still extracted.
  const size_t second = bytes.find("PK\x01\x02", central + 4);
  ASSERT_NE(second, std::string::npos);
  bytes[second + 2] = 'X';
  const std::string archive = writeArchive(dir, bytes);
  TUnZipper u;
  configureRestore(u, archive, dir / "out");
  EXPECT_EQ(u.UnZip(), 3);
  EXPECT_EQ(readFile(dir / "out/one.txt"), "first");
  EXPECT_EQ(readFile(dir / "out/two/two.txt"), "second");
  EXPECT_EQ(readFile(dir / "out/three.txt"), "third");
}

TEST(UnZipperTest, WrongCrcIsReportedAndDeletedTheRestExtracted) {
  TempDir dir;
  TestEntry bad{"bad.txt", "damaged", 8};
  bad.wrongCrc = true;
  const std::string archive =
      writeArchive(dir, buildArchive({{"a.txt", "A", 8}, bad, {"c.txt", "C", 0}}));
  TUnZipper u;
  Recorder rec;
  rec.attach(u);
  configureRestore(u, archive, dir / "out");
  // Only the middle entry has a wrong CRC. OnBadCRC reports index 1, its output file is removed,
  // and the entry after it is still extracted.
  EXPECT_EQ(u.UnZip(), 2);
  EXPECT_EQ(rec.badCrc, std::vector<int>{1});
  EXPECT_FALSE(fs::exists(dir / "out/bad.txt"));
  EXPECT_EQ(readFile(dir / "out/c.txt"), "C");
}

TEST(UnZipperTest, BadDeflateDataFailsTheEntryOnly) {
  TempDir dir;
  // A final stored block whose length check fails.
  TestEntry stored{"stored.txt", "hello", 8};
  // Each of the first four entries carries raw data that cannot inflate to its stated size and
  // CRC: the stored block, the type3 bytes, a stream cut after 1000 bytes, and a stream longer
  // than the stated size.
  stored.rawData = std::string("\x01\x05\x00\xfa\xfe" "hello", 10);
  stored.useRawData = true;
  TestEntry type3{"type3.txt", "abc", 8};
  type3.rawData = std::string("\x07\x00\x00", 3);
  type3.useRawData = true;
  TestEntry cut{"cut.txt", textLikeData(100'000, 3), 8};
  cut.rawData = rawDeflate(cut.data, 6).substr(0, 1000);
  cut.useRawData = true;
  TestEntry longer{"longer.txt", "short", 8};
  longer.rawData = rawDeflate("much longer than the stated size", 6);
  longer.useRawData = true;
  const std::string archive =
      writeArchive(dir, buildArchive({stored, type3, cut, longer, {"ok.txt", "fine", 8}}));
  TUnZipper u;
  Recorder rec;
  rec.attach(u);
  configureRestore(u, archive, dir / "out");
  EXPECT_EQ(u.UnZip(), 1);
  // All four failures arrive through OnBadCRC rather than ShowMessage, and none leaves a file
  // behind.
  EXPECT_EQ(rec.badCrc, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_TRUE(rec.messages.empty());
  for (const char* name : {"stored.txt", "type3.txt", "cut.txt", "longer.txt"}) {
    EXPECT_FALSE(fs::exists(dir / (std::string("out/") + name))) << name;
  }
  EXPECT_EQ(readFile(dir / "out/ok.txt"), "fine");
}

TEST(UnZipperTest, StoredEntryRunningIntoTheDirectoryIsFatal) {
  TempDir dir;
  std::string bytes = buildArchive({{"a.txt", std::string(1000, 'a'), 0}});
  // Claim more data than the archive holds: the stored copy would run
  // through the central directory and off the end.
  const size_t central = centralDirectoryOffset(bytes);
  // Offsets 20 and 24 of the central header hold the compressed and uncompressed sizes. Setting
  // their two low bytes raises both sizes from 1000 to 65535.
  bytes[central + 20] = '\xff';
  bytes[central + 21] = '\xff';
  bytes[central + 24] = '\xff';
  bytes[central + 25] = '\xff';
  const std::string archive = writeArchive(dir, bytes);
  TUnZipper u;
  Recorder rec;
  rec.attach(u);
  configureRestore(u, archive, dir / "out");
  try {
    u.UnZip();
    FAIL() << "no exception";
  } catch (const EOverlappingEntries& e) {
    EXPECT_STREQ(e.what(), "Overlapping entries in zip file");
  }
  // OnUnZipComplete is still called, with 0, even though UnZip ends by throwing.
  EXPECT_EQ(rec.completeCount, 0);
  EXPECT_FALSE(fs::exists(dir / "out/a.txt"));
}

TEST(UnZipperTest, EntriesEscapingTheDestinationAreSkipped) {
  TempDir dir;
  TestEntry drive{"C:/evil3.txt", "x", 0};
  drive.versionMadeBy = 20;  // from MS-DOS, where "C:" is a drive
  // Five names would land outside dest/out: parent steps, steps back through a subfolder, an
  // absolute path, a drive prefix on a DOS-made entry, and a bare "../" folder. Each one must be
  // skipped with srUnsafePath.
  const std::string archive = writeArchive(
      dir, buildArchive({{"../evil.txt", "x", 0},
                         {"sub/../../evil2.txt", "x", 0},
                         {"/tmp/brelune-absolute-evil.txt", "x", 0},
                         drive,
                         {"../", "", 0},
                         {"safe/ok.txt", "ok", 0}}));
  TUnZipper u;
  Recorder rec;
  rec.attach(u);
  configureRestore(u, archive, dir / "dest/out");
  EXPECT_EQ(u.UnZip(), 1);
  EXPECT_EQ(rec.skipped.size(), 5u);
  for (TSkipReason r : rec.reasons) EXPECT_EQ(r, TSkipReason::srUnsafePath);
  EXPECT_FALSE(fs::exists(dir / "dest/evil.txt"));
  EXPECT_FALSE(fs::exists(dir / "evil2.txt"));
  EXPECT_FALSE(fs::exists("/tmp/brelune-absolute-evil.txt"));
  EXPECT_EQ(readFile(dir / "dest/out/safe/ok.txt"), "ok");
  std::vector<std::string> written;
  // Walks the whole temporary folder. Only the archive and safe/ok.txt may exist, so nothing was
  // written anywhere else inside it.
  for (const auto& e : fs::recursive_directory_iterator(dir.path())) {
    if (e.is_regular_file()) written.push_back(e.path().string());
  }
  EXPECT_EQ(written, (std::vector<std::string>{dir / "archive.zip", dir / "dest/out/safe/ok.txt"}));
}

TEST(UnZipperTest, ReadOnlyExistingFileIsKeptAndOthersExtracted) {
  TempDir dir;
  const std::string archive =
      writeArchive(dir, buildArchive({{"locked.txt", "new", 0}, {"next.txt", "next", 0}}));
  dir.write("out/locked.txt", "old");
  // With only owner read permission, creating the file over it fails. The entry is skipped with
  // srCreateError and the old content stays.
  fs::permissions(dir / "out/locked.txt", fs::perms::owner_read);
  TUnZipper u;
  Recorder rec;
  rec.attach(u);
  configureRestore(u, archive, dir / "out");
  EXPECT_EQ(u.UnZip(), 1);
  EXPECT_EQ(rec.reasons, std::vector<TSkipReason>{TSkipReason::srCreateError});
  EXPECT_EQ(readFile(dir / "out/locked.txt"), "old");
  EXPECT_EQ(readFile(dir / "out/next.txt"), "next");

  u.ReplaceReadOnly = true;
  u.FilesList = {"*.*"};
  // With ReplaceReadOnly the locked file is replaced. The count is 2 because next.txt is extracted
  // again as well.
  EXPECT_EQ(u.UnZip(), 2);
  EXPECT_EQ(readFile(dir / "out/locked.txt"), "new");
}

TEST(UnZipperTest, OverwriteModesAndSkipping) {
  TempDir dir;
  const std::string archive =
      writeArchive(dir, buildArchive({{"a.txt", "new a", 0}, {"b.txt", "new b", 0}, {"c.txt", "c", 0}}));
  dir.write("out/a.txt", "old a");
  TUnZipper u;
  Recorder rec;
  rec.attach(u);
  configureRestore(u, archive, dir / "out");
  u.OverwriteMode = TUZOverwriteMode::Never;
  // Under Never only a.txt, which already exists, is skipped. The other two are written.
  EXPECT_EQ(u.UnZip(), 3 - 1);
  EXPECT_EQ(readFile(dir / "out/a.txt"), "old a");
  EXPECT_EQ(rec.reasons, std::vector<TSkipReason>{TSkipReason::srNoOverwrite});

  // Prompt without a handler asks through the message callback.
  u.OverwriteMode = TUZOverwriteMode::Prompt;
  u.FilesList = {"*.*"};
  rec.messages.clear();
  // After the first run all three files exist, so there are three prompts and each is refused.
  EXPECT_EQ(u.UnZip(), 0);
  EXPECT_EQ(rec.messages.size(), 3u);
  EXPECT_EQ(rec.messages[0], "File Exists Alert|Replace existing file a.txt?");

  // Skip from the second entry on: one extracted, nothing more created.
  fs::remove_all(dir / "out");
  u.OverwriteMode = TUZOverwriteMode::Always;
  u.FilesList = {"*.*"};
  int started = 0;
  // Sets skip for every entry after the first, so only a.txt is written into the emptied folder.
  u.OnStartUnZip = [&](TUnZipper*, int, std::string&, bool& skip) { skip = ++started > 1; };
  EXPECT_EQ(u.UnZip(), 1);
  EXPECT_TRUE(fs::exists(dir / "out/a.txt"));
  EXPECT_FALSE(fs::exists(dir / "out/b.txt"));
  EXPECT_FALSE(fs::exists(dir / "out/c.txt"));
}

TEST(UnZipperTest, MasksSelectEntriesWithoutDoAll) {
  TempDir dir;
  const std::string archive = writeArchive(
      dir, buildArchive({{"keep.DOC", "1", 0}, {"skip.txt", "2", 0}, {"sub/also.doc", "3", 0}}));
  TUnZipper u;
  u.SetZipName(archive);
  u.SetDestDir(dir / "out");
  u.OverwriteMode = TUZOverwriteMode::Always;
  // The mask matches keep.DOC regardless of case and matches sub/also.doc by its file name.
  u.FilesList = {"*.doc"};
  EXPECT_EQ(u.UnZip(), 2);
  EXPECT_TRUE(fs::exists(dir / "out/keep.DOC"));
  EXPECT_TRUE(fs::exists(dir / "out/also.doc"));  // without RecreateDirs, straight into DestDir
  EXPECT_FALSE(fs::exists(dir / "out/skip.txt"));
}

TEST(UnZipperTest, DirectoryIsCachedAndViewSorted) {
  TempDir dir;
  const std::string archive =
      writeArchive(dir, buildArchive({{"b.txt", "bb", 0}, {"a.txt", "a", 0}, {"c.txt", "ccc", 0}}));
  TUnZipper u;
  u.SetZipName(archive);
  // Count reads the directory in archive order. The sort modes reorder the view that Entry() uses:
  // by name, a.txt comes first; by uncompressed size, c.txt with 3 bytes comes first.
  EXPECT_EQ(u.Count(), 3);
  EXPECT_EQ(u.Entry(0).FileName(), "b.txt");
  u.SetSortMode(TZipSortMode::ByName);
  EXPECT_EQ(u.Entry(0).FileName(), "a.txt");
  u.SetSortMode(TZipSortMode::ByUnCompressedSize);
  EXPECT_EQ(u.Entry(0).FileName(), "c.txt");
  try {
    u.Entry(3);
    FAIL();
  } catch (const EListError& e) {
    EXPECT_STREQ(e.what(), "Index 3 is out of range");
  }
  // TestArchive reports all three entries as sound.
  EXPECT_EQ(u.TestArchive(), 3);
}

TEST(UnZipperTest, UnknownMethodIsReportedThroughTheCallback) {
  TempDir dir;
  TestEntry odd{"odd.bin", "data", 0};
  odd.method = 12;
  const std::string archive = writeArchive(dir, buildArchive({odd, {"ok.txt", "ok", 0}}));
  TUnZipper u;
  Recorder rec;
  rec.attach(u);
  configureRestore(u, archive, dir / "out");
  // The unknown method is reported once through ShowMessage. No file is created for that entry,
  // and the next entry still comes out.
  EXPECT_EQ(u.UnZip(), 1);
  EXPECT_EQ(rec.messages, std::vector<std::string>{"Zip Error|Unknown Compression Method"});
  EXPECT_FALSE(fs::exists(dir / "out/odd.bin"));
}

}  // namespace
}  // namespace brelune::zip::test

namespace brelune::zip::test {
namespace {

TEST(UnZipperTest, MessageProcessingIsThrottledByTime) {
  TempDir dir;
  const std::string archive =
      writeArchive(dir, buildArchive({{"big.txt", textLikeData(8'000'000, 9), 8}}));
  TUnZipper u;
  configureRestore(u, archive, dir / "out");
  int calls = 0;
  u.ProcessMessages = [&] { ++calls; };
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(u.UnZip(), 1);
  const auto elapsed = std::chrono::steady_clock::now() - start;
  EXPECT_GE(calls, 1);
  // About every 15 ms at most, not once per piece (the data makes ~250 pieces).
  EXPECT_LE(calls, 1 + elapsed / std::chrono::milliseconds(15));

  calls = 0;
  // With DoProcessMessages off, ProcessMessages is never called at all.
  u.DoProcessMessages = false;
  u.FilesList = {"*.*"};
  EXPECT_EQ(u.UnZip(), 1);
  EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace brelune::zip::test

namespace brelune::zip::test {
namespace {

TEST(UnZipperTest, IsNotReentered) {
  TempDir dir;
  const std::string archive = writeArchive(dir, buildArchive({{"a.txt", "A", 0}, {"b.txt", "B", 0}}));
  TUnZipper u;
  configureRestore(u, archive, dir / "out");
  int inner = -1;
  // The callback calls UnZip on the same object while it is still running. That inner call returns
  // 0 at once, and the outer run still extracts both entries.
  u.OnEndUnZip = [&](TUnZipper* sender, int, const std::string&) { inner = sender->UnZip(); };
  EXPECT_EQ(u.UnZip(), 2);
  EXPECT_EQ(inner, 0);
}

}  // namespace
}  // namespace brelune::zip::test

namespace brelune::zip::test {
namespace {

TEST(UnZipperTest, AbsurdSizesFailCleanly) {
  TempDir dir;
  constexpr int64_t kHuge = INT64_MAX - 1;
  TestEntry first{"a.txt", "first", 8};
  // The first two entries claim huge uncompressed sizes and the third claims a huge compressed
  // size. The real data follows each local header.
  first.claimedUncompressedSize = kHuge;
  TestEntry second{"b.txt", "second", 8};
  second.claimedUncompressedSize = kHuge;
  TestEntry third{"c.txt", "third", 8};
  third.claimedCompressedSize = kHuge;
  const std::string bytes = buildArchive({first, second, third});
  const std::string archive = writeArchive(dir, bytes);
  TUnZipper u;
  Recorder rec;
  rec.attach(u);
  configureRestore(u, archive, dir / "out");
  // The sizes only bound the data: the two entries whose data is whole come
  // out; the third claims data past the central directory, which ends the
  // extraction.
  EXPECT_THROW(u.UnZip(), EOverlappingEntries);
  // OnUnZipComplete reports the two finished entries even though UnZip throws.
  EXPECT_EQ(rec.completeCount, 2);
  EXPECT_EQ(readFile(dir / "out/a.txt"), "first");
  EXPECT_EQ(readFile(dir / "out/b.txt"), "second");

  // Without its directory, recovery meets the same sizes in the local headers.
  const std::string headless = writeArchive(dir, bytes.substr(0, centralDirectoryOffset(bytes)));
  TUnZipper r;
  Recorder recovered;
  recovered.attach(r);
  configureRestore(r, headless, dir / "recovered");
  r.IncompleteZipMode = TIncompleteZipMode::izAssumeBad;
  EXPECT_THROW(r.UnZip(), EOverlappingEntries);
  EXPECT_EQ(recovered.completeCount, 2);
}

}  // namespace
}  // namespace brelune::zip::test
