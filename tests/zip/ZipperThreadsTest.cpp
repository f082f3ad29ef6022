// The zip writer on worker threads: one thread and several write the same
// bytes, every checker accepts them, files of one chunk come out as a whole
// deflate run would make them, files that change size are cut where they
// end, and with a slow source the events, the entries written and the
// abandons are those of a one-thread run, with no worker left behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <stdexcept>
#include <thread>

#include "DeflatePipeline.h"
#include "Deflater.h"
#include "TZipper.h"
#include "TempDir.h"
#include "ZipToolChecks.h"

namespace brelune::zip {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

constexpr size_t kChunk = DeflatePipeline::kChunkSize;

std::string textOf(size_t size, uint32_t seed) {
  static const char* const words[] = {"sauvegarde ", "archive ", "dossier ", "fichier\n", "été ", "copie ", "zip "};
  std::mt19937 generator(seed);
  std::string text;
  while (text.size() < size)
    text += words[generator() % 7];
  return text.substr(0, size);
}

std::string randomOf(size_t size, uint32_t seed) {
  std::mt19937 generator(seed);
  std::string bytes(size, '\0');
  for (char& c : bytes)
    c = static_cast<char>(generator());
  return bytes;
}

// Text with stretches of random bytes, so that a file of several chunks
// has coded and stored blocks on both sides of its cuts.
std::string textAndNoiseOf(size_t size, uint32_t seed) {
  std::string bytes;
  for (uint32_t part = 0; bytes.size() < size; ++part)
    bytes += part % 3 == 2 ? randomOf(40000, seed + part) : textOf(150000, seed + part);
  return bytes.substr(0, size);
}

std::string deflated(const std::string& text) {
  MemorySource source(reinterpret_cast<const uint8_t*>(text.data()), text.size());
  VectorSink sink;
  Deflater().deflate(6, source, sink);
  return std::string(sink.bytes().begin(), sink.bytes().end());
}

// Every regular file under root, in name order.
std::vector<std::string> filesUnder(const std::string& root) {
  std::vector<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(root))
    if (entry.is_regular_file())
      files.push_back(entry.path().string());
  std::sort(files.begin(), files.end());
  return files;
}

// A deterministic tree of every kind of file the workers treat apart.
struct MixedTree {
  explicit MixedTree(const TempDir& dir) : root(dir.mkdir("Mixed")) {
    dir.write("Mixed/notes.txt", textOf(200000, 1));
    dir.write("Mixed/random.bin", randomOf(300000, 2));
    dir.write("Mixed/small random.bin", randomOf(2000, 3));
    dir.write("Mixed/already deflated.gz", deflated(textOf(400000, 4)));
    dir.write("Mixed/big/several chunks.dat", textAndNoiseOf(2 * kChunk + 12345, 5));
    dir.write("Mixed/big/random chunks.bin", randomOf(kChunk + 5000, 6));
    dir.write("Mixed/big/exactly one chunk.txt", textOf(kChunk, 7));
    dir.write("Mixed/empty.txt", "");
    dir.write("Mixed/sub/also empty", "");
    for (uint32_t i = 0; i < 150; ++i)
      dir.write("Mixed/small/d" + std::to_string(i % 7) + "/f" + std::to_string(i) + ".txt",
                textOf(20 + i * 37 % 3000, 100 + i));
    files = filesUnder(root);
  }
  std::string root;
  std::vector<std::string> files;
};

int zipFiles(const std::string& root, const std::vector<std::string>& files, const std::string& archive,
             int threads, int level, PackedFileOpener opener = {}) {
  TZipper zipper;
  zipper.SetPackLevel(level);
  zipper.Threads = threads;
  zipper.OpenFileToPack = std::move(opener);
  zipper.SetZipName(archive);
  zipper.FilesList = files;
  zipper.SetRootDir(root);
  zipper.SetRelativePaths(true);
  return zipper.Zip();
}

TEST(ZipperThreads, OneThreadAndSeveralWriteTheSameBytesThatEveryToolAccepts) {
  for (const char* tool : {"unzip", "7z", "python3"})
    if (!test::toolExists(tool))
      GTEST_SKIP() << tool << " is not installed";
  TempDir dir;
  const MixedTree tree(dir);
  const int fileCount = static_cast<int>(tree.files.size());
  for (const int level : {9, 1, 0}) {
    SCOPED_TRACE("level " + std::to_string(level));
    const std::string reference = dir / ("level" + std::to_string(level) + "-1.zip");
    ASSERT_EQ(zipFiles(tree.root, tree.files, reference, 1, level), fileCount);
    EXPECT_EQ(test::checkWithTools(reference), "");
    const std::string expected = test::readFile(reference);
    for (const int threads : level == 9 ? std::vector<int>{2, 4} : std::vector<int>{4}) {
      SCOPED_TRACE(std::to_string(threads) + " threads");
      const std::string archive = dir / ("level" + std::to_string(level) + "-" + std::to_string(threads) + ".zip");
      ASSERT_EQ(zipFiles(tree.root, tree.files, archive, threads, level), fileCount);
      EXPECT_TRUE(test::readFile(archive) == expected) << "the archive differs from the one-thread one";
    }
  }
  const std::string out = dir / "out";
  ASSERT_TRUE(test::extractWith("python", dir / "level9-1.zip", out));
  EXPECT_EQ(test::snapshotTree(out), test::snapshotTree(tree.root));
}

// A file of one chunk gets what a whole deflate run gives it: the same
// data, the stored method when deflate would not shrink it, and the text
// flag of its first block.
TEST(ZipperThreads, FilesOfOneChunkComeOutAsAWholeRunMakesThem) {
  TempDir dir;
  const MixedTree tree(dir);
  const std::string archive = dir / "mixed.zip";
  zipFiles(tree.root, tree.files, archive, 4, 9);
  int checked = 0;
  for (const test::CentralRecord& record : test::readLayout(archive).entries) {
    const std::string content = test::readFile(tree.root + record.name);
    if (content.size() > kChunk)
      continue;
    SCOPED_TRACE(record.name);
    MemorySource source(reinterpret_cast<const uint8_t*>(content.data()), content.size());
    VectorSink sink;
    const DeflateResult whole = Deflater().deflate(9, source, sink, StoredFallback::Allowed);
    EXPECT_EQ(record.method, whole.stored ? 0 : 8);
    EXPECT_EQ(record.compressedSize, sink.bytes().size());
    EXPECT_EQ(record.internalAttributes, whole.looksLikeText ? 1 : 0);
    ++checked;
  }
  EXPECT_EQ(checked, static_cast<int>(tree.files.size()) - 2);
  const auto byName = [&](const std::string& name) {
    const auto entries = test::readLayout(archive).entries;
    return *std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.name == name; });
  };
  EXPECT_EQ(byName("small random.bin").method, 0);
  EXPECT_EQ(byName("big/several chunks.dat").method, 8);
}

// Opens the real file but reports another size, as if the file had changed
// between opening and reading.
class ResizedFile final : public PackedFile {
 public:
  ResizedFile(std::unique_ptr<PackedFile> file, int64_t size) : m_file(std::move(file)), m_size(size) {}
  int64_t size() const override { return m_size; }
  std::time_t modified() const override { return m_file->modified(); }
  size_t readAt(uint8_t* buffer, size_t count, int64_t offset) override {
    return m_file->readAt(buffer, count, offset);
  }

 private:
  std::unique_ptr<PackedFile> m_file;
  int64_t m_size;
};

// A real file whose bytes from failFrom on cannot be read (a bad sector).
class FailingFile final : public PackedFile {
 public:
  FailingFile(std::unique_ptr<PackedFile> file, std::string path, int64_t failFrom)
      : m_file(std::move(file)), m_path(std::move(path)), m_failFrom(failFrom) {}
  int64_t size() const override { return m_file->size(); }
  std::time_t modified() const override { return m_file->modified(); }
  size_t readAt(uint8_t* buffer, size_t count, int64_t offset) override {
    if (offset + static_cast<int64_t>(count) > m_failFrom)
      throw EFReadError(m_path);
    return m_file->readAt(buffer, count, offset);
  }

 private:
  std::unique_ptr<PackedFile> m_file;
  std::string m_path;
  int64_t m_failFrom;
};

// A read error is never taken for the end of a file: read from its start,
// the file is left out and reported; further in, the archive fails whole.
TEST(ZipperThreads, AReadErrorNeverPassesForAShorterFile) {
  TempDir dir;
  const std::string first = dir.write("src/a.txt", textOf(5000, 1));
  const std::string small = dir.write("src/bad small.txt", textOf(5000, 2));
  const std::string big = dir.write("src/bad big.dat", textAndNoiseOf(2 * kChunk + 1000, 3));
  const std::string last = dir.write("src/c.txt", textOf(5000, 4));
  const auto opener = [&](const std::string& path) -> std::unique_ptr<PackedFile> {
    std::unique_ptr<PackedFile> file = OpenPackedFile(path);
    if (path == small)
      return std::make_unique<FailingFile>(std::move(file), path, 100);
    if (path == big)
      return std::make_unique<FailingFile>(std::move(file), path, static_cast<int64_t>(kChunk) + 10);
    return file;
  };
  for (const int threads : {1, 4}) {
    SCOPED_TRACE(std::to_string(threads) + " threads");
    const std::string archive = dir / ("read" + std::to_string(threads) + ".zip");
    TZipper zipper;
    zipper.Threads = threads;
    zipper.OpenFileToPack = opener;
    zipper.SetZipName(archive);
    zipper.FilesList = {first, small, last};
    zipper.SetRootDir(dir / "src/");
    zipper.SetRelativePaths(true);
    std::vector<std::string> skipped;
    zipper.OnSkippingFile = [&](TUnZipper*, TSkipReason reason, const std::string& name, int, bool&) {
      EXPECT_EQ(reason, TSkipReason::srReadError);
      skipped.push_back(name);
    };
    EXPECT_EQ(zipper.Zip(), 2);
    EXPECT_EQ(skipped, std::vector<std::string>{small});
    std::vector<std::string> names;
    for (const auto& entry : test::readLayout(archive).entries)
      names.push_back(entry.name);
    EXPECT_EQ(names, (std::vector<std::string>{"a.txt", "c.txt"}));
    if (test::toolExists("unzip") && test::toolExists("7z") && test::toolExists("python3"))
      EXPECT_EQ(test::checkWithTools(archive), "");

    const std::string failed = dir / ("failed" + std::to_string(threads) + ".zip");
    zipper.SetZipName(failed);
    zipper.FilesList = {first, big, last};
    EXPECT_THROW(zipper.Zip(), EFReadError);
    EXPECT_FALSE(fs::exists(failed));
  }
}

TEST(ZipperThreads, AFileThatChangesSizeIsCutWhereItEnds) {
  TempDir dir;
  const std::string content = textAndNoiseOf(2 * kChunk + 70000, 9);
  const std::string file = dir.write("src/changing.dat", content);
  struct Case {
    const char* name;
    int64_t sizeWhenOpened;
    std::string stored;
  };
  const Case cases[] = {
      // Shrunk after opening: the data ends inside the second chunk of five.
      {"shrunk", static_cast<int64_t>(content.size() + 3 * kChunk), content},
      {"shrunk to nothing", static_cast<int64_t>(content.size() + 3 * kChunk), ""},
      // Grown after opening: packed up to the size seen then.
      {"grown", static_cast<int64_t>(kChunk + 100), content.substr(0, kChunk + 100)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dir.write("src/changing.dat", c.stored.empty() ? std::string() : content);
    const PackedFileOpener resized = [&](const std::string& path) -> std::unique_ptr<PackedFile> {
      auto opened = OpenPackedFile(path);
      return opened ? std::make_unique<ResizedFile>(std::move(opened), c.sizeWhenOpened) : nullptr;
    };
    std::string first;
    for (const int threads : {1, 4}) {
      const std::string archive = dir / (std::string(c.name) + std::to_string(threads) + ".zip");
      ASSERT_EQ(zipFiles(dir / "src/", {file}, archive, threads, 9, resized), 1);
      const auto entries = test::readLayout(archive).entries;
      ASSERT_EQ(entries.size(), 1u);
      EXPECT_EQ(entries[0].uncompressedSize, c.stored.size());
      const std::string out = dir / (std::string(c.name) + std::to_string(threads));
      ASSERT_TRUE(test::extractWith("unzip", archive, out));
      EXPECT_TRUE(test::readFile(out + "/changing.dat") == c.stored);
      if (first.empty())
        first = test::readFile(archive);
      else
        EXPECT_TRUE(test::readFile(archive) == first);
    }
  }
}

// Files that cannot be opened are reported in their turn, however early a
// worker tried them, and a retry opens them again.
TEST(ZipperThreads, AFileThatCannotBeOpenedIsReportedInItsTurnAndMayBeRetried) {
  TempDir dir;
  std::vector<std::string> files;
  for (const char* name : {"a.txt", "b.txt", "c.txt", "d.txt"})
    files.push_back(dir.write(std::string("src/") + name, textOf(5000, name[0])));
  std::vector<std::string> firstLog;
  for (const int threads : {1, 4}) {
    SCOPED_TRACE(std::to_string(threads) + " threads");
    std::mutex mutex;
    std::map<std::string, int> failuresLeft = {{files[1], 1000}, {files[2], 1}};
    std::vector<std::string> log;
    TZipper zipper;
    zipper.Threads = threads;
    zipper.OpenFileToPack = [&](const std::string& path) -> std::unique_ptr<PackedFile> {
      std::lock_guard lock(mutex);
      if (failuresLeft[path] > 0) {
        --failuresLeft[path];
        return nullptr;
      }
      return OpenPackedFile(path);
    };
    zipper.SetZipName(dir / ("open" + std::to_string(threads) + ".zip"));
    zipper.FilesList = files;
    zipper.OnSkippingFile = [&](TUnZipper*, TSkipReason reason, const std::string& name, int, bool& retry) {
      EXPECT_EQ(reason, TSkipReason::srFileOpenError);
      log.push_back("skip " + fs::path(name).filename().string());
      retry = name == files[2];
    };
    zipper.OnStartZip = [&](TZipper*, const std::string& name, TZipHeaderInfo&, bool&) {
      log.push_back("start " + fs::path(name).filename().string());
    };
    zipper.OnEndZip = [&](TZipper*, const std::string& name, int64_t, int64_t, int64_t) {
      log.push_back("end " + fs::path(name).filename().string());
    };
    EXPECT_EQ(zipper.Zip(), 3);
    EXPECT_EQ(log, (std::vector<std::string>{"start a.txt", "end a.txt", "skip b.txt", "skip c.txt", "start c.txt",
                                             "end c.txt", "start d.txt", "end d.txt"}));
    EXPECT_EQ(test::checkWithTools(dir / ("open" + std::to_string(threads) + ".zip")), "");
  }
}

// The threads of this process.
int threadCount() {
  int count = 0;
  for ([[maybe_unused]] const auto& task : fs::directory_iterator("/proc/self/task"))
    ++count;
  return count;
}

// A slow source: each read waits a little, as a busy disk or a network
// folder would make the workers wait. It counts the files it has open and
// the reads of each file, and wakes whoever waits for a read.
class SlowSource {
 public:
  PackedFileOpener opener() {
    return [this](const std::string& path) -> std::unique_ptr<PackedFile> {
      auto file = OpenPackedFile(path);
      if (!file)
        return nullptr;
      {
        std::lock_guard lock(m_mutex);
        m_opened.insert(path);
      }
      return std::make_unique<File>(*this, path, std::move(file));
    };
  }
  int openFiles() const { return m_openFiles; }
  bool wasOpened(const std::string& path) {
    std::lock_guard lock(m_mutex);
    return m_opened.count(path) != 0;
  }
  // Waits until the file has been read from (at most a minute, against a hang).
  bool waitForRead(const std::string& path) {
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, std::chrono::minutes(1), [&] { return m_reads[path] != 0; });
  }

 private:
  class File final : public PackedFile {
   public:
    File(SlowSource& source, std::string path, std::unique_ptr<PackedFile> file)
        : m_source(source), m_path(std::move(path)), m_file(std::move(file)) {
      ++m_source.m_openFiles;
    }
    ~File() override { --m_source.m_openFiles; }
    int64_t size() const override { return m_file->size(); }
    std::time_t modified() const override { return m_file->modified(); }
    size_t readAt(uint8_t* buffer, size_t count, int64_t offset) override {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      const size_t got = m_file->readAt(buffer, count, offset);
      {
        std::lock_guard lock(m_source.m_mutex);
        ++m_source.m_reads[m_path];
      }
      m_source.m_changed.notify_all();
      return got;
    }

   private:
    SlowSource& m_source;
    std::string m_path;
    std::unique_ptr<PackedFile> m_file;
  };

  std::atomic<int> m_openFiles{0};
  std::mutex m_mutex;
  std::condition_variable m_changed;
  std::map<std::string, int> m_reads;
  std::set<std::string> m_opened;
};

// What a Zip run showed: its events in order, the entries it wrote, how it ended.
struct SlowRun {
  std::vector<std::string> started;
  std::vector<std::string> ended;
  int filePercents = 0;
  int totalPercents = 0;
  std::vector<int> totals;
  bool eventsOnCallingThread = true;
  std::vector<std::string> written;
  std::string outcome;  // "" or what Zip threw
  int threadsLeft = 0;  // threads more than before the run
  int filesLeftOpen = 0;
};

enum class Abandon { None, SkipFromK, StopNow, ThrowAtK };

// A tree for the slow runs: small files and one of two chunks and a bit.
std::vector<std::string> slowTree(const TempDir& dir) {
  for (int i = 0; i < 12; ++i)
    dir.write("Slow/f" + std::to_string(10 + i) + ".txt", textOf(3000 + i * 4000, 200 + i));
  dir.write("Slow/f15 big.txt", textOf(2 * kChunk + 1000, 300));
  return filesUnder(dir / "Slow");
}

SlowRun runSlow(const TempDir& dir, const std::vector<std::string>& files, int threads, Abandon abandon, size_t k) {
  SlowSource source;
  SlowRun run;
  const std::string archive = dir / ("slow-" + std::to_string(threads) + "-" + std::to_string(int(abandon)) + ".zip");
  const auto caller = std::this_thread::get_id();
  const auto onCaller = [&] { run.eventsOnCallingThread = run.eventsOnCallingThread && std::this_thread::get_id() == caller; };
  TZipper zipper;
  zipper.SetPackLevel(1);
  zipper.Threads = threads;
  zipper.OpenFileToPack = source.opener();
  zipper.SetZipName(archive);
  zipper.FilesList = files;
  zipper.SetRootDir(dir / "Slow/");
  zipper.SetRelativePaths(true);
  zipper.ProcessMessages = onCaller;
  zipper.OnStartZipInfo = [&](TZipper*, int, int64_t, TEndCentral&, bool& stopNow) {
    onCaller();
    stopNow = abandon == Abandon::StopNow;
  };
  zipper.OnStartZip = [&](TZipper*, const std::string& name, TZipHeaderInfo&, bool& skip) {
    onCaller();
    const size_t index = run.started.size();
    run.started.push_back(name);
    if (index == k && abandon == Abandon::ThrowAtK)
      throw std::runtime_error("abandoned by the handler");
    if (index == k && abandon == Abandon::SkipFromK) {
      // The next file has been read ahead by then: it must be dropped.
      EXPECT_TRUE(source.waitForRead(files[k + 1]));
    }
    skip = abandon == Abandon::SkipFromK && index >= k;
  };
  zipper.OnEndZip = [&](TZipper*, const std::string& name, int64_t, int64_t, int64_t) {
    onCaller();
    run.ended.push_back(name);
  };
  zipper.OnFilePercentDone = [&](TUnZipper*, int) {
    onCaller();
    ++run.filePercents;
  };
  zipper.OnTotalPercentDone = [&](TUnZipper*, int percent) {
    onCaller();
    ++run.totalPercents;
    run.totals.push_back(percent);
  };
  const int threadsBefore = threadCount();
  try {
    zipper.Zip();
  } catch (const std::exception& error) {
    run.outcome = error.what();
  }
  run.threadsLeft = threadCount() - threadsBefore;
  run.filesLeftOpen = source.openFiles();
  if (fs::exists(archive))
    for (const auto& record : test::readLayout(archive).entries)
      run.written.push_back(record.name);
  return run;
}

TEST(ZipperThreads, WithASlowSourceEventsAndEntriesAreThoseOfOneThread) {
  TempDir dir;
  const std::vector<std::string> files = slowTree(dir);
  const SlowRun one = runSlow(dir, files, 1, Abandon::None, 0);
  const SlowRun many = runSlow(dir, files, 4, Abandon::None, 0);
  EXPECT_EQ(one.started, files);
  EXPECT_EQ(many.started, one.started);
  EXPECT_EQ(many.ended, one.ended);
  EXPECT_EQ(many.written, one.written);
  EXPECT_EQ(many.written.size(), files.size());
  EXPECT_GE(many.filePercents, one.filePercents);
  EXPECT_GE(many.totalPercents, one.totalPercents);
  // Several reports for the file of three chunks, one at least for the others.
  EXPECT_GE(one.filePercents, static_cast<int>(files.size()) + 2 * int(kChunk / (256 * 1024)));
  for (const SlowRun* run : {&one, &many}) {
    EXPECT_TRUE(run->eventsOnCallingThread);
    EXPECT_TRUE(std::is_sorted(run->totals.begin(), run->totals.end()));
    ASSERT_FALSE(run->totals.empty());
    EXPECT_EQ(run->totals.back(), 100);
    EXPECT_EQ(run->threadsLeft, 0);
    EXPECT_EQ(run->filesLeftOpen, 0);
  }
}

TEST(ZipperThreads, AnAbandonDuringAParallelRunActsAsInAOneThreadRun) {
  TempDir dir;
  const std::vector<std::string> files = slowTree(dir);
  const size_t k = 4;  // the file of three chunks is read ahead behind it
  struct Case {
    const char* name;
    Abandon abandon;
    size_t started;
    size_t written;
    std::string outcome;
  };
  const Case cases[] = {
      {"every file from k skipped", Abandon::SkipFromK, files.size(), k, ""},
      {"stopped before the first file", Abandon::StopNow, 0, 0, "User canceled Zip operation"},
      {"the handler throws at k", Abandon::ThrowAtK, k + 1, 0, "abandoned by the handler"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SlowRun one = runSlow(dir, files, 1, c.abandon, k);
    const SlowRun many = runSlow(dir, files, 4, c.abandon, k);
    EXPECT_EQ(one.started.size(), c.started);
    EXPECT_EQ(one.written.size(), c.written);
    EXPECT_EQ(one.outcome, c.outcome);
    EXPECT_EQ(many.started, one.started);
    EXPECT_EQ(many.ended, one.ended);
    EXPECT_EQ(many.written, one.written);
    EXPECT_EQ(many.outcome, one.outcome);
    for (const SlowRun* run : {&one, &many}) {
      EXPECT_TRUE(run->eventsOnCallingThread);
      EXPECT_EQ(run->threadsLeft, 0);
      EXPECT_EQ(run->filesLeftOpen, 0);
    }
  }
}

// The workers read ahead as far as the window lets them, and no further:
// while the calling thread is held at the first file, a window's worth of
// files is read and the next one is not even opened.
TEST(ZipperThreads, ReadingAheadStopsAtTheWindow) {
  TempDir dir;
  const int window = DeflatePipeline(DeflatePipeline::Settings{2, 1, kChunk}, OpenPackedFile).window();
  std::vector<std::string> files;
  for (int i = 0; i < window + 20; ++i)
    files.push_back(dir.write("Many/f" + std::to_string(10000 + i), textOf(500, i)));
  SlowSource source;
  TZipper zipper;
  zipper.Threads = 2;
  zipper.SetPackLevel(1);
  zipper.OpenFileToPack = source.opener();
  zipper.SetZipName(dir / "many.zip");
  zipper.FilesList = files;
  bool first = true;
  zipper.OnStartZip = [&](TZipper*, const std::string&, TZipHeaderInfo&, bool&) {
    if (!first)
      return;
    first = false;
    EXPECT_TRUE(source.waitForRead(files[window - 1]));
    EXPECT_FALSE(source.wasOpened(files[window]));
  };
  EXPECT_EQ(zipper.Zip(), window + 20);
  EXPECT_EQ(source.openFiles(), 0);
}

}  // namespace
}  // namespace brelune::zip
