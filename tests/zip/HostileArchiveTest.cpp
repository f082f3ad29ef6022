// The reader against hostile archives and hostile destinations: entries
// sharing their data, targets that are not plain files, links, damaged
// entries over the user's files.
#include "ArchiveBuilder.h"
#include "Crc32.h"
#include "LittleEndian.h"
#include "TUnZipper.h"
#include "TZipper.h"
#include "TempDir.h"
#include "TemporaryNames.h"
#include "ZipExceptions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include <sys/stat.h>
#include <sys/types.h>

namespace brelune::zip::test {
namespace {

namespace fs = std::filesystem;
using brelune::test::TempDir;
using brelune::test::readFile;

struct Skips {
  std::map<std::string, TSkipReason> byName;  // file name without folder
  std::vector<std::string> ended;
  int badCrc = 0;

  void attach(TUnZipper& u) {
    u.OnSkippingFile = [this](TUnZipper*, TSkipReason r, const std::string& name, int, bool&) {
      byName[fs::path(name).filename().string()] = r;
    };
    u.OnEndUnZip = [this](TUnZipper*, int, const std::string& name) { ended.push_back(name); };
    u.OnBadCRC = [this](TUnZipper*, uint32_t, uint32_t, int) { ++badCrc; };
  }
};

size_t endRecordOffset(const std::string& archive) { return archive.size() - 22; }

uint16_t le16At(const std::string& bytes, size_t at) {
  return getLe16(reinterpret_cast<const unsigned char*>(bytes.data() + at));
}

void putLe32At(std::string& bytes, size_t at, uint32_t value) {
  putLe32(reinterpret_cast<unsigned char*>(bytes.data() + at), value);
}

// The archive with its first central header repeated `copies` more times,
// each copy claiming another disk: every copy names the same data.
std::string withSharedData(const std::string& archive, int copies) {
  const size_t central = centralDirectoryOffset(archive);
  const size_t headerSize =
      46 + le16At(archive, central + 28) + le16At(archive, central + 30) + le16At(archive, central + 32);
  const size_t end = endRecordOffset(archive);
  std::string out = archive.substr(0, end);
  for (int i = 1; i <= copies; ++i) {
    std::string copy = archive.substr(central, headerSize);
    putLe16(reinterpret_cast<unsigned char*>(copy.data() + 34), static_cast<uint16_t>(i));
    out += copy;
  }
  std::string record = archive.substr(end);
  const uint16_t entries = static_cast<uint16_t>(le16At(record, 10) + copies);
  putLe16(reinterpret_cast<unsigned char*>(record.data() + 8), entries);
  putLe16(reinterpret_cast<unsigned char*>(record.data() + 10), entries);
  putLe32At(record, 12, static_cast<uint32_t>(out.size() - central));
  return out + record;
}

TEST(HostileArchiveTest, EntriesSharingOneLocalHeaderAreRefused) {
  TempDir dir;
  const std::string honest = buildArchive({{"a.txt", std::string(5000, 'a'), 8}});
  const std::string archive = dir.write("bomb.zip", withSharedData(honest, 50));
  TUnZipper tester;
  tester.SetZipName(archive);
  EXPECT_THROW(tester.TestArchive(), EOverlappingEntries);

  TUnZipper u;
  configureRestore(u, archive, dir / "out");
  try {
    u.UnZip();
    FAIL() << "the shared data was accepted";
  } catch (const EZipError& e) {
    EXPECT_STREQ(e.what(), "Overlapping entries in zip file");
  }
  EXPECT_FALSE(fs::exists(dir / "out/a.txt"));
}

TEST(HostileArchiveTest, DataRunningOverTheNextEntryIsRefusedBeforeWriting) {
  TempDir dir;
  // "a.txt" claims the bytes up to the end of "b.txt" as its stored data,
  // with their CRC: without the range check both would come out whole.
  std::string bytes = buildArchive({{"a.txt", "AAAA", 0}, {"b.txt", "BBBB", 0}});
  const size_t aData = 30 + 5;
  const size_t bEnd = aData + 4 + 30 + 5 + 4;
  const std::string claimed = bytes.substr(aData, bEnd - aData);
  const size_t central = centralDirectoryOffset(bytes);
  putLe32At(bytes, central + 16, Crc32Of(claimed.data(), claimed.size()));
  putLe32At(bytes, central + 20, static_cast<uint32_t>(claimed.size()));
  putLe32At(bytes, central + 24, static_cast<uint32_t>(claimed.size()));
  const std::string archive = dir.write("nested.zip", bytes);

  TUnZipper tester;
  tester.SetZipName(archive);
  EXPECT_THROW(tester.TestArchive(), EOverlappingEntries);
  TUnZipper u;
  configureRestore(u, archive, dir / "out");
  EXPECT_THROW(u.UnZip(), EOverlappingEntries);
  EXPECT_FALSE(fs::exists(dir / "out/a.txt"));

  // Without its end record the archive is recovered from the local headers,
  // and the central values found after them bring the same claim back.
  const std::string headless = dir.write("headless.zip", bytes.substr(0, endRecordOffset(bytes)));
  TUnZipper r;
  configureRestore(r, headless, dir / "recovered");
  r.IncompleteZipMode = TIncompleteZipMode::izAssumeBad;
  EXPECT_THROW(r.UnZip(), EOverlappingEntries);
  EXPECT_FALSE(fs::exists(dir / "recovered/a.txt"));
}

TEST(HostileArchiveTest, DamagedEntryLeavesTheCurrentFileWhole) {
  TempDir dir;
  TestEntry bad{"keep.txt", "new but damaged", 8};
  bad.wrongCrc = true;
  const std::string archive = dir.write("a.zip", buildArchive({bad, {"fresh.txt", "F", 8}}));
  dir.write("out/keep.txt", "the user's current text");
  TUnZipper u;
  Skips skips;
  skips.attach(u);
  configureRestore(u, archive, dir / "out");
  EXPECT_EQ(u.UnZip(), 1);
  EXPECT_EQ(skips.badCrc, 1);
  EXPECT_EQ(readFile(dir / "out/keep.txt"), "the user's current text");
  EXPECT_EQ(readFile(dir / "out/fresh.txt"), "F");
  for (const auto& item : fs::directory_iterator(dir / "out")) {
    EXPECT_NE(item.path().filename().string().rfind(kTemporaryNamePrefix, 0), 0u)
        << "temporary file left: " << item.path();
  }
}

TEST(HostileArchiveTest, TargetsThatAreNotPlainFilesOrLeaveTheDestination) {
  TempDir dir;
  const std::string out = dir.mkdir("out");
  dir.write("outside/secret.txt", "outside text");
  dir.mkdir("out/real");
  // The archive lies in the destination and names itself.
  const std::string archive = dir.write(
      "out/self.zip",
      buildArchive({{"self.zip", "would truncate the archive", 8},
                    {"fifo", "would block for ever", 8},
                    {"link.txt", "replaces the link", 8},
                    {"away/escaped.txt", "written outside", 8},
                    {"inside/kept.txt", "through a link that stays inside", 8},
                    {"plain.txt", "plain", 8}}));
  const std::string archiveBytes = readFile(archive);
  ASSERT_EQ(::mkfifo((dir / "out/fifo").c_str(), 0600), 0);
  fs::create_symlink(dir / "outside/secret.txt", dir / "out/link.txt");
  fs::create_directory_symlink(dir / "outside", dir / "out/away");
  fs::create_directory_symlink(dir / "out/real", dir / "out/inside");

  TUnZipper u;
  Skips skips;
  skips.attach(u);
  configureRestore(u, archive, out);
  EXPECT_EQ(u.UnZip(), 3);
  const std::map<std::string, TSkipReason> expected = {
      {"self.zip", TSkipReason::srArchiveItself},
      {"fifo", TSkipReason::srNotAFile},
      {"escaped.txt", TSkipReason::srLinkOutside},
  };
  EXPECT_EQ(skips.byName, expected);
  EXPECT_EQ(readFile(archive), archiveBytes);
  EXPECT_EQ(readFile(dir / "outside/secret.txt"), "outside text");
  EXPECT_FALSE(fs::exists(dir / "outside/escaped.txt"));
  EXPECT_FALSE(fs::is_symlink(dir / "out/link.txt"));
  EXPECT_EQ(readFile(dir / "out/link.txt"), "replaces the link");
  EXPECT_EQ(readFile(dir / "out/real/kept.txt"), "through a link that stays inside");
  EXPECT_EQ(readFile(dir / "out/plain.txt"), "plain");
}

// A code-page-437 name of 40 000 bytes decodes to 80 000 bytes of UTF-8,
// more than a header can hold: an update keeps the stored bytes.
TEST(HostileArchiveTest, UpdateKeepsAnEntryWhoseDecodedNameExceeds16Bits) {
  TempDir dir;
  TestEntry longName{std::string(40000, '\x82'), "kept data", 8};
  longName.versionMadeBy = 20;  // MS-DOS: code page 437
  const std::string archive = dir.write("long.zip", buildArchive({longName}));
  const std::string added = dir.write("new.txt", "new");
  std::string decoded;
  for (int i = 0; i < 40000; ++i) decoded += "\xC3\xA9";
  {
    TZipper zipper;
    zipper.SetZipName(archive);
    zipper.SetStorePaths(false);
    zipper.FilesList = {added};
    EXPECT_EQ(zipper.Zip(), 1);
  }
  TUnZipper u;
  u.SetZipName(archive);
  ASSERT_EQ(u.Count(), 2);
  EXPECT_EQ(u.Entry(0).FullName(), decoded);
  EXPECT_EQ(u.Entry(1).FullName(), "new.txt");
  EXPECT_EQ(u.TestArchive(), 2);
}

// Sizes near 2^63 (ZIP64 fields) in the places where an offset is added to
// them: recovery's skip over an entry with a data descriptor, and an
// update's copy of a kept entry. No overflow (UBSan stops on one), a clear
// error, and an update leaves the archive as it was.
TEST(HostileArchiveTest, SizesNear63BitsNeitherOverflowNorPass) {
  TempDir dir;
  TestEntry huge{"huge.txt", "tiny", 0};
  huge.claimedCompressedSize = INT64_MAX - 1;
  std::string bytes = buildArchive({huge});
  bytes[6] = static_cast<char>(bytes[6] | 0x08);  // data descriptor follows

  const std::string headless = dir.write("headless.zip", bytes.substr(0, centralDirectoryOffset(bytes)));
  TUnZipper r;
  r.SetZipName(headless);
  r.IncompleteZipMode = TIncompleteZipMode::izAssumeBad;
  EXPECT_EQ(r.Count(), 1);
  EXPECT_THROW(r.TestArchive(), EOverlappingEntries);

  const std::string archive = dir.write("huge.zip", bytes);
  const std::string added = dir.write("new.txt", "new");
  TZipper zipper;
  zipper.SetZipName(archive);
  zipper.SetStorePaths(false);
  zipper.FilesList = {added};
  EXPECT_THROW(zipper.Zip(), EOverlappingEntries);
  EXPECT_EQ(readFile(archive), bytes);
  for (const auto& item : fs::directory_iterator(dir.path())) {
    EXPECT_NE(item.path().filename().string().rfind(kTemporaryNamePrefix, 0), 0u) << item.path();
  }
}

}  // namespace
}  // namespace brelune::zip::test
