// Extraction with the read-ahead worker: what the calling thread sees
// (events, files, their order) is what a one-thread run gives, an abandon
// leaves nothing of what was read ahead, and entries too large to read
// ahead mix with the others. Counted events only, never times.
#include "ArchiveBuilder.h"
#include "ExtractReadAhead.h"
#include "InflateTestSupport.h"
#include "TUnZipper.h"
#include "TempDir.h"
#include "TemporaryNames.h"
#include "ZipExceptions.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>

namespace brelune::zip::test {
namespace {

namespace fs = std::filesystem;
using brelune::test::TempDir;
using brelune::test::readFile;

std::string entryName(int i) { return "d" + std::to_string(i % 7) + "/f" + std::to_string(i) + ".txt"; }

// Many entries, stored and deflated, some larger than a batch of the worker.
std::vector<TestEntry> manyEntries(int count) {
  std::vector<TestEntry> entries;
  for (int i = 0; i < count; ++i) {
    const size_t size = i % 10 == 3 ? 300'000 : 200 + static_cast<size_t>(i) * 7;
    entries.emplace_back(entryName(i), textLikeData(size, static_cast<unsigned>(i)),
                         i % 4 == 0 ? 0 : 8);
  }
  return entries;
}

std::vector<std::string> filesUnder(const fs::path& folder) {
  std::vector<std::string> names;
  if (!fs::exists(folder)) return names;
  for (const auto& item : fs::recursive_directory_iterator(folder)) {
    if (item.is_regular_file()) names.push_back(fs::relative(item.path(), folder).string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

TEST(ExtractReadAheadTest, EveryEntryInOrderWithALargeOneDecodedByTheCallingThread) {
  TempDir dir;
  std::vector<TestEntry> entries = manyEntries(60);
  // Larger than the read-ahead takes: decoded by the calling thread between the others.
  const std::string large(static_cast<size_t>(ExtractReadAhead::kLargestEntry) + 1, 'L');
  entries.insert(entries.begin() + 30, TestEntry{"large.bin", large, 0});
  const std::string archive = dir.write("archive.zip", buildArchive(entries));
  TUnZipper u;
  configureRestore(u, archive, dir / "out");
  std::vector<int> started;
  std::vector<int> ended;
  int filePercentEvents = 0;
  u.OnStartUnZip = [&](TUnZipper*, int index, std::string&, bool&) { started.push_back(index); };
  u.OnEndUnZip = [&](TUnZipper*, int index, const std::string&) { ended.push_back(index); };
  u.OnFilePercentDone = [&](TUnZipper*, int) { ++filePercentEvents; };
  EXPECT_EQ(u.UnZip(), 61);
  ASSERT_EQ(ended.size(), 61u);
  EXPECT_EQ(started, ended);
  EXPECT_TRUE(std::is_sorted(ended.begin(), ended.end()));
  // One event per piece of at most 32 KiB, as the decoder hands them over.
  EXPECT_GE(filePercentEvents, 61 + static_cast<int>(large.size() / kInflatePieceSize));
  for (const TestEntry& e : entries) EXPECT_EQ(readFile(fs::path(dir / "out") / e.name), e.data) << e.name;
}

TEST(ExtractReadAheadTest, AbandonKeepsOnlyWhatWasExtractedBeforeIt) {
  const std::vector<TestEntry> entries = manyEntries(80);
  TempDir dir;
  const std::string archive = dir.write("archive.zip", buildArchive(entries));
  struct Case {
    const char* how;
    int extractedBefore;
  };
  for (const Case& c : {Case{"skip the rest", 5}, Case{"cancel", 3}, Case{"skip the rest", 0}}) {
    SCOPED_TRACE(std::string(c.how) + " after " + std::to_string(c.extractedBefore));
    const fs::path out = dir / ("out-" + std::string(c.how) + std::to_string(c.extractedBefore));
    TUnZipper u;
    configureRestore(u, archive, out.string());
    int started = 0;
    int ended = 0;
    bool abandoned = false;
    // As the restore abandons: every later entry is skipped at its start.
    u.OnStartUnZip = [&](TUnZipper*, int, std::string&, bool& skip) {
      ++started;
      skip = abandoned;
    };
    u.OnEndUnZip = [&](TUnZipper*, int, const std::string&) {
      ++ended;
      if (ended == c.extractedBefore) {
        abandoned = true;
        if (std::string(c.how) == "cancel") throw EUserCanceled("abandoned");
      }
    };
    if (c.extractedBefore == 0) abandoned = true;
    if (std::string(c.how) == "cancel") {
      EXPECT_THROW(u.UnZip(), EUserCanceled);
      EXPECT_EQ(started, c.extractedBefore);
    } else {
      EXPECT_EQ(u.UnZip(), c.extractedBefore);
      EXPECT_EQ(started, 80);
    }
    EXPECT_EQ(ended, c.extractedBefore);
    std::vector<std::string> expected;
    for (int i = 0; i < c.extractedBefore; ++i) expected.push_back(entries[static_cast<size_t>(i)].name);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(filesUnder(out), expected);
    for (const std::string& name : filesUnder(out)) {
      EXPECT_EQ(fs::path(name).filename().string().rfind(kTemporaryNamePrefix, 0), std::string::npos);
    }
  }
}

TEST(ExtractReadAheadTest, MoreThanTheWindowWithEntriesSkippedOnTheWay) {
  TempDir dir;
  std::vector<TestEntry> entries;
  const size_t size = static_cast<size_t>(ExtractReadAhead::kWindowBytes / 8);
  for (int i = 0; i < 12; ++i) entries.emplace_back(entryName(i), std::string(size, static_cast<char>('a' + i)), 0);
  const std::string archive = dir.write("archive.zip", buildArchive(entries));
  TUnZipper u;
  configureRestore(u, archive, dir / "out");
  u.OnStartUnZip = [&](TUnZipper*, int index, std::string&, bool& skip) { skip = index % 3 == 1; };
  EXPECT_EQ(u.UnZip(), 8);
  for (size_t i = 0; i < entries.size(); ++i) {
    const fs::path file = fs::path(dir / "out") / entries[i].name;
    if (i % 3 == 1) {
      EXPECT_FALSE(fs::exists(file)) << file;
    } else {
      EXPECT_EQ(readFile(file), entries[i].data) << file;
    }
  }
}

TEST(ExtractReadAheadTest, DamagedEntriesReadAheadFailAsWhenDecodedInPlace) {
  TempDir dir;
  std::vector<TestEntry> entries = manyEntries(12);
  entries[2].wrongCrc = true;
  // Deflate data cut short: the decoder fails after handing over nothing.
  entries[5].useRawData = true;
  entries[5].rawData = "\x05\x00";
  // More data than the header declares.
  entries[7].claimedUncompressedSize = static_cast<int64_t>(entries[7].data.size()) - 1;
  const std::string archive = dir.write("archive.zip", buildArchive(entries));
  TUnZipper u;
  configureRestore(u, archive, dir / "out");
  std::vector<int> badCrc;
  u.OnBadCRC = [&](TUnZipper*, uint32_t, uint32_t, int index) { badCrc.push_back(index); };
  EXPECT_EQ(u.UnZip(), 9);
  EXPECT_EQ(badCrc, (std::vector<int>{2, 5, 7}));
  for (int i : {2, 5, 7}) EXPECT_FALSE(fs::exists(fs::path(dir / "out") / entries[static_cast<size_t>(i)].name));
  EXPECT_EQ(readFile(fs::path(dir / "out") / entries[8].name), entries[8].data);
}

// A write that fails at the destination (here a file-size limit, as a full
// disk would) ends the run as a failure, whether the entry was read ahead
// or decoded in place; it is not taken for bad data and skipped.
TEST(ExtractReadAheadTest, AWriteFailureEndsTheRunForEntriesReadAheadOrNot) {
  TempDir dir;
  const std::string inPlace(static_cast<size_t>(ExtractReadAhead::kLargestEntry) + 1, 'p');
  for (const std::string& data : {textLikeData(300'000, 5), inPlace}) {
    const std::string archive = dir.write("archive.zip", buildArchive({{"big.txt", data, 8}}));
    const fs::path out = fs::path(dir / "out");
    TUnZipper u;
    configureRestore(u, archive, out.string());
    int badCrc = 0;
    u.OnBadCRC = [&](TUnZipper*, uint32_t, uint32_t, int) { ++badCrc; };
    rlimit previous{};
    getrlimit(RLIMIT_FSIZE, &previous);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = previous;
    limited.rlim_cur = 64 * 1024;
    setrlimit(RLIMIT_FSIZE, &limited);
    EXPECT_THROW(u.UnZip(), ECantWriteUCF) << data.size();
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_EQ(badCrc, 0);
    EXPECT_EQ(filesUnder(out), std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace brelune::zip::test
