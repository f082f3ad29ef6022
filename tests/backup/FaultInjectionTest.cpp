// The fault table of the backup engines: each fault (a full disk at the
// first, a middle or the last file; a move aside that fails; an unreadable
// file and an unlistable folder; a kill at points drawn by a seeded
// generator) against each kind of backup, with the outcome the user must
// get. The full disk is a small tmpfs mounted in a private mount namespace
// of a child process; the failing rename and the kill points go through the
// platform layer's fault seam.
#include "BackupNames.h"
#include "CopyEngine.h"
#include "FakeHost.h"
#include "FileSelection.h"
#include "TempDir.h"
#include "TreeSnapshot.h"
#include "Unprivileged.h"
#include "VersionCounters.h"
#include "ZipEngine.h"

#include "platform/Durability.h"
#include "platform/FaultSeam.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <random>

namespace brelune::backup {
namespace {

namespace fs = std::filesystem;
using test::listing;
using test::treeOf;

enum Kind { PlainCopy, VersionedCopy, PlainZip, VersionedZip };
const Kind kKinds[] = {PlainCopy, VersionedCopy, PlainZip, VersionedZip};
const char* kKindNames[] = {"plain copy", "versioned copy", "plain zip", "versioned zip"};

constexpr int kFileCount = 6;
constexpr std::size_t kFileBytes = 64 * 1024;

QString q(const std::string& text) { return QString::fromStdString(text); }

// Runs body in a child process and returns what it wrote to its pipe; the
// child's own failures come back as text too.
std::string inChild(const std::function<std::string()>& body) {
  int channel[2];
  if (::pipe(channel) != 0) return "no pipe";
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(channel[0]);
    const std::string result = body();
    ssize_t ignored = ::write(channel[1], result.data(), result.size());
    (void)ignored;
    ::_exit(0);
  }
  ::close(channel[1]);
  std::string result;
  char buffer[512];
  for (ssize_t got; (got = ::read(channel[0], buffer, sizeof buffer)) > 0;) result.append(buffer, std::size_t(got));
  ::close(channel[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (WIFSIGNALED(status)) result += "[killed]";
  return result;
}

// One option's source, destination and state, and a run of each kind.
class Scenario {
 public:
  explicit Scenario(const std::string& root)
      : m_source(root + "Mes Documents/"), m_dest(root + "Sauvegardes/"),
        m_datas(root + "Datas/"), m_counters(q(m_datas + "SauvegardeIdx.txt")),
        m_copy(m_host, m_counters), m_zip(m_host, m_counters) {
    fs::create_directories(m_datas);
    fs::create_directories(m_dest);
    std::mt19937 random(7);
    for (int i = 0; i < kFileCount; ++i) {
      std::string bytes(kFileBytes, '\0');
      for (char& c : bytes) c = char(random());
      const std::string path = m_source + (i % 2 ? "sub/" : "") + "file" + std::to_string(i) + ".bin";
      fs::create_directories(fs::path(path).parent_path());
      std::FILE* out = std::fopen(path.c_str(), "wb");
      std::fwrite(bytes.data(), 1, bytes.size(), out);
      std::fclose(out);
    }
    // Recording a run writes the option list, as the window does.
    m_host.onRecord = [this] {
      const std::string text = "Nom;Date\r\nDocs;" + std::to_string(++m_recorded) + "\r\n";
      platform::replaceFileContent(m_datas + "Sauvegardes.txt", text.data(), text.size());
    };
  }

  BackupOutcome run(Kind kind) {
    EXPECT_TRUE(m_selection.collect(m_source, "", "", true));
    const BackupJob job{"Docs", q(m_source), q(m_dest), &m_selection.FoundFiles,
                        m_selection.unlistableFolders()};
    switch (kind) {
      case PlainCopy: return m_copy.CopyBackup(job);
      case VersionedCopy: return m_copy.CopyBackupVersioned(job);
      case PlainZip: return m_zip.ZipBackup(job);
      case VersionedZip: return m_zip.ZipBackupVersioned(job);
    }
    return {};
  }

  // The backup a first run of kind leaves.
  static std::string firstBackup(Kind kind) {
    const char* names[] = {"Docs", "Docs 00001", "Docs.zip", "Docs 00001.zip"};
    return names[kind];
  }
  // The backup a second run of kind writes.
  static std::string secondBackup(Kind kind) {
    const char* names[] = {"Docs", "Docs 00002", "Docs.zip", "Docs 00002.zip"};
    return names[kind];
  }
  // The backup name holds nothing, or a complete backup of the source.
  bool absentOrComplete(const std::string& name) const {
    const std::string path = m_dest + name;
    if (!fs::exists(path)) return true;
    if (fs::is_directory(path)) return treeOf(path) == treeOf(m_source);
    return fs::file_size(path) > kFileCount * kFileBytes;
  }
  // The content of a backup: its files for a folder, its bytes for an archive.
  std::string contentOf(const std::string& name) const {
    const std::string path = m_dest + name;
    if (fs::is_directory(path)) {
      std::string text;
      for (const auto& [file, content] : treeOf(path)) text += file + "=" + content + "\n";
      return text;
    }
    return fs::exists(path) ? brelune::test::readFile(path) : std::string("(missing)");
  }
  std::string optionList() const {
    const std::string path = m_datas + "Sauvegardes.txt";
    return fs::exists(path) ? brelune::test::readFile(path) : "-";
  }
  std::string stateFiles() const {
    std::string text;
    for (const char* name : {"Sauvegardes.txt", "SauvegardeIdx.txt"}) {
      const std::string path = m_datas + name;
      text += fs::exists(path) ? brelune::test::readFile(path) : "-";
    }
    return text;
  }
  bool leftovers() const { return listing(m_dest).find(".brelune-tmp-") != std::string::npos; }
  bool sourceBackedUp(const BackupOutcome& outcome) const {
    if (outcome.target.endsWith(u'/')) return treeOf(outcome.target.toStdString()) == treeOf(m_source);
    return fs::file_size(outcome.target.toStdString()) > kFileCount * kFileBytes;
  }

  std::string m_source, m_dest, m_datas;
  test::FakeHost m_host;
  VersionCounters m_counters;
  CopyEngine m_copy;
  ZipEngine m_zip;
  FileSelection m_selection;
  int m_recorded = 0;
};

// Leaves `room` bytes free on the file system of folder.
void leaveRoom(const std::string& folder, std::uint64_t room) {
  struct statvfs info {};
  ::statvfs(folder.c_str(), &info);
  const std::uint64_t free = std::uint64_t(info.f_bavail) * info.f_frsize;
  const int fd = ::open((folder + "filler").c_str(), O_WRONLY | O_CREAT, 0600);
  if (free > room) ::posix_fallocate(fd, 0, off_t(free - room));
  ::close(fd);
}

bool mountTmpfs(const std::string& folder) {
  fs::create_directories(folder);
  return ::unshare(CLONE_NEWNS) == 0 &&
         ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
         ::mount("none", folder.c_str(), "tmpfs", 0, "size=8m") == 0;
}

class FaultTable : public ::testing::Test {
 protected:
  void report(const std::string& fault, Kind kind, const std::string& outcome) {
    std::printf("| %-34s | %-15s | %s\n", fault.c_str(), kKindNames[kind], outcome.c_str());
  }
  brelune::test::TempDir m_root;
};

// No room at the first, a middle or the last file: the run fails with an
// error box, the previous backup stays whole under its name, nothing
// partial keeps a backup's name, nothing is recorded; with room again the
// next run succeeds.
TEST_F(FaultTable, NoRoomFailsTheRunAndKeepsThePreviousBackup) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to mount a small file system";
  const struct {
    const char* where;
    int filesThatFit;
  } points[] = {{"no room at the first file", 0}, {"no room at a middle file", 3},
                {"no room at the last file", kFileCount - 1}};
  for (Kind kind : kKinds) {
    for (const auto& point : points) {
      SCOPED_TRACE(std::string(kKindNames[kind]) + ", " + point.where);
      const std::string root = m_root.mkdir(std::to_string(kind) + "-" + std::to_string(point.filesThatFit));
      const std::string outcome = inChild([&]() -> std::string {
        if (!mountTmpfs(root + "Sauvegardes")) return "cannot mount";
        Scenario s(root);
        if (s.run(kind).failed) return "first run failed";
        const std::string previous = s.contentOf(Scenario::firstBackup(kind));
        const std::string before = listing(s.m_dest), state = s.optionList();
        leaveRoom(s.m_dest, point.filesThatFit * kFileBytes + kFileBytes / 2);
        const BackupOutcome second = s.run(kind);
        std::string result = second.failed && s.m_host.errors.size() == 1 ? "failed, error box" : "NOT FAILED";
        if (s.contentOf(Scenario::firstBackup(kind)) != previous) result += ", PREVIOUS CHANGED";
        if (listing(s.m_dest) != before + "|filler" && listing(s.m_dest) != "filler|" + before &&
            listing(s.m_dest) != before)
          result += ", LEFT " + listing(s.m_dest);
        if (s.optionList() != state) result += ", RECORDED";
        fs::remove(s.m_dest + "filler");
        const BackupOutcome third = s.run(kind);
        result += !third.failed && s.sourceBackedUp(third) && !s.leftovers() ? "; next run ok"
                                                                            : "; NEXT RUN FAILED";
        return result;
      });
      report(point.where, kind, outcome);
      EXPECT_EQ(outcome, "failed, error box; next run ok");
    }
  }
}

// The move aside of the previous plain backup fails: the copy is updated in
// place file by file, the archive through a temporary copy; an abandon
// leaves the copy in place and the archive untouched.
TEST_F(FaultTable, FailedMoveAsideUpdatesInPlace) {
  for (Kind kind : {PlainCopy, PlainZip}) {
    for (bool abandon : {false, true}) {
      SCOPED_TRACE(std::string(kKindNames[kind]) + (abandon ? ", abandoned" : ""));
      const std::string root = m_root.mkdir(std::to_string(kind) + (abandon ? "-a" : "-r"));
      Scenario s(root);
      ASSERT_FALSE(s.run(kind).failed);
      const std::string previous = s.contentOf(Scenario::firstBackup(kind));
      const std::string target = s.m_dest + Scenario::firstBackup(kind);
      platform::setFaultHooks({[&](const std::string& from, const std::string&) { return from == target; }, {}});
      m_root.write(s.m_source.substr(m_root.path().size()) + "nouveau.txt", "nouveau");
      s.m_host.stopAtCheck = abandon ? 1 : 0;
      s.m_host.checks = 0;
      const BackupOutcome outcome = s.run(kind);
      platform::setFaultHooks({});
      std::string result = outcome.abandoned ? "abandoned" : outcome.failed ? "FAILED" : "done";
      result += s.leftovers() ? ", LEFTOVERS" : "";
      if (kind == PlainZip && abandon && s.contentOf("Docs.zip") != previous) result += ", ARCHIVE CHANGED";
      if (!abandon && !s.sourceBackedUp(outcome)) result += ", NOT UPDATED";
      if (kind == PlainCopy && !fs::is_directory(target)) result += ", COPY GONE";
      EXPECT_EQ(listing(s.m_dest), Scenario::firstBackup(kind));
      report(std::string("move aside fails") + (abandon ? ", abandoned" : ""), kind, result);
      EXPECT_EQ(result, abandon ? "abandoned" : "done");
    }
  }
}

// An unreadable file and a folder that cannot be listed: the run finishes
// and its end message counts both.
TEST_F(FaultTable, UnreadableFilesAndFoldersAreCounted) {
  for (Kind kind : kKinds) {
    SCOPED_TRACE(kKindNames[kind]);
    const std::string root = m_root.mkdir(std::to_string(kind) + "-unreadable");
    Scenario s(root);
    m_root.write(s.m_source.substr(m_root.path().size()) + "ferme/x.txt", "x");
    // The user nobody reaches the test's folders and writes the destination
    // and the data folder; the closed folder and file stay out of reach.
    for (fs::path folder = root; folder != folder.root_path(); folder = folder.parent_path())
      fs::permissions(folder, fs::perms::others_exec, fs::perm_options::add);
    for (const std::string& open : {s.m_dest, s.m_datas, s.m_source, s.m_source + "sub"})
      fs::permissions(open, fs::perms::all);
    for (const auto& entry : fs::recursive_directory_iterator(s.m_source))
      fs::permissions(entry.path(), fs::perms::others_read | fs::perms::others_exec,
                      fs::perm_options::add);
    fs::permissions(s.m_source + "ferme", fs::perms::none);
    fs::permissions(s.m_source + "file0.bin", fs::perms::none);
    const int counted = test::runUnprivileged([&] {
      const BackupOutcome outcome = s.run(kind);
      return outcome.failed ? 100 : outcome.notBackedUp;
    });
    fs::permissions(s.m_source + "ferme", fs::perms::owner_all);
    report("unreadable file + unlistable folder", kind,
           "done, " + std::to_string(counted) + " counted in the end message");
    EXPECT_EQ(counted, 2);
  }
}

// kill -9 at points drawn by a seeded generator: the previous backup whole
// (under its name, or under the aside name the run had moved it to), the
// state files whole, nothing partial under a backup's name, and the next
// run succeeds and removes the leftovers.
TEST_F(FaultTable, KillAtAnyPointLosesNothing) {
  std::mt19937 generator(20261213);
  for (Kind kind : kKinds) {
    // A dry run counts the steps a second run makes.
    const std::string countRoot = m_root.mkdir(std::to_string(kind) + "-count");
    int steps = 0;
    {
      Scenario s(countRoot);
      ASSERT_FALSE(s.run(kind).failed);
      s.m_host.onCheck = [&](int) { ++steps; };
      platform::setFaultHooks({[&](const std::string&, const std::string&) { return ++steps, false; },
                               [&](platform::SyncKind, const std::string&) { return ++steps, false; }});
      ASSERT_FALSE(s.run(kind).failed);
      platform::setFaultHooks({});
    }
    std::uniform_int_distribution<int> pick(1, steps);
    int wholeRuns = 0;
    for (int point = 0; point < 10; ++point) {
      const int killAt = pick(generator);
      SCOPED_TRACE(std::string(kKindNames[kind]) + ", kill at step " + std::to_string(killAt));
      const std::string root = m_root.mkdir("kill" + std::to_string(kind) + "-" + std::to_string(point));
      std::string previous, state;
      {
        Scenario s(root);
        ASSERT_FALSE(s.run(kind).failed);
        previous = s.contentOf(Scenario::firstBackup(kind));
        state = s.stateFiles();
      }
      const std::string died = inChild([&]() -> std::string {
        Scenario s(root);
        int step = 0;
        const auto maybeDie = [&] {
          if (++step == killAt) ::kill(::getpid(), SIGKILL);
        };
        s.m_host.onCheck = [&](int) { maybeDie(); };
        platform::setFaultHooks({[&](const std::string&, const std::string&) { return maybeDie(), false; },
                                 [&](platform::SyncKind, const std::string&) { return maybeDie(), false; }});
        s.run(kind);
        return "finished";
      });
      Scenario s(root);
      const std::string aside = kind == PlainCopy ? "DocsX" : "Docsx.zip";
      const bool previousWhole = s.contentOf(Scenario::firstBackup(kind)) == previous ||
                                 s.contentOf(aside) == previous;
      const std::string nowState = s.stateFiles();
      const bool stateWhole = nowState == state || nowState.find("Docs;2") != std::string::npos;
      // A name of the option's backups holds either the previous backup or
      // a complete new one.
      const bool nothingPartial =
          s.contentOf(Scenario::secondBackup(kind)) == previous ||
          s.absentOrComplete(Scenario::secondBackup(kind));
      const BackupOutcome next = s.run(kind);
      const bool nextOk = !next.failed && s.sourceBackedUp(next) && !s.leftovers();
      EXPECT_TRUE(previousWhole);
      EXPECT_TRUE(stateWhole) << nowState;
      EXPECT_TRUE(nothingPartial);
      EXPECT_TRUE(nextOk) << listing(s.m_dest);
      if (previousWhole && stateWhole && nothingPartial && nextOk) ++wholeRuns;
      report("kill -9 at step " + std::to_string(killAt) + " of " + std::to_string(steps) +
                 (died == "finished" ? " (after the end)" : ""),
             kind, previousWhole && stateWhole && nothingPartial && nextOk
                       ? "previous whole, state whole, next run ok"
                       : "LOST SOMETHING");
    }
    EXPECT_EQ(wholeRuns, 10);
  }
}

}  // namespace
}  // namespace brelune::backup
