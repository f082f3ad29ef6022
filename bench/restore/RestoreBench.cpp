// Timed driver for the restores. Every figure is a ratio against a peer tool
// run in the same process on the same backup, both counting the sync that
// makes the result durable:
//   copy restore (listing + copy + syncfs) vs `cp -r` + `sync -f`     target <= 1.3 x time
//   zip restore  (extract + syncfs)        vs `unzip -q` + `sync -f`  target <= 0.6 x time
// The corpus is the folder that make_corpus.sh builds (default
// /tmp/brelune-corpus); it stands for a copy backup, and the archive both
// sides extract is made from it with `zip -r -q`. Scratch folders go under
// /tmp and are removed.
#include "RestoreRun.h"
#include "RunHost.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <string>

namespace fs = std::filesystem;
using namespace brelune;

namespace {

// A window that is never looked at: no box, no key; a message that waits
// for "Ok" (a failure) is printed.
class SilentHost : public backup::RunHost {
 public:
  void processMessages() override {}
  void showWait(const QString&) override {}
  void showProgress(const QString&) override {}
  void setPercent(int) override {}
  void closeBox(int) override {}
  bool progressRunning() override { return true; }
  bool askYesNo(const QString&) override { return false; }
  void showInfo(const QString& text) override { std::printf("  message: %s\n", qPrintable(text)); }
  void showTimedInfo(const QString&, int) override {}
  void showError(const QString& text) override { std::printf("  error: %s\n", qPrintable(text)); }
  void showTimePanel() override {}
  void setElapsedText(const QString&) override {}
  void setEstimateText(const QString&) override {}
  void minimiseForRun() override {}
  void restoreAfterRun() override {}
  void setBusyCursor(bool) override {}
};

double seconds(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void shell(const std::string& command) {
  if (std::system(command.c_str()) != 0) {
    std::fprintf(stderr, "failed: %s\n", command.c_str());
    std::exit(1);
  }
}

std::string quoted(const std::string& path) { return "'" + path + "'"; }

QString q(const std::string& path) { return QString::fromStdString(path); }

std::string contentOf(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every file of the backup is in the target with the same content. (A
// restore gives back files; an empty folder of the corpus is not one.)
void checkRestored(const std::string& backup, const std::string& target) {
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(backup)) {
    if (!entry.is_regular_file()) continue;
    const fs::path restored = target / fs::relative(entry.path(), backup);
    if (contentOf(entry.path()) != contentOf(restored)) {
      std::fprintf(stderr, "not restored: %s\n", restored.c_str());
      std::exit(1);
    }
  }
}

// Best of nine, alternating: the page cache is warm for both sides after
// the first round, a busy machine slows both alike, and the syncs make a
// single round noisy.
void benchCopy(const std::string& backup, const std::string& work) {
  double peer = 1e9, ours = 1e9;
  for (int round = 0; round < 9; ++round) {
    const std::string peerTarget = work + "/cp", ourTarget = work + "/ours";
    peer = std::min(peer, seconds([&] {
      shell("cp -r " + quoted(backup) + " " + quoted(peerTarget) + " && sync -f " +
            quoted(peerTarget));
    }));
    SilentHost host;
    restore::TRestoreRun run(host);
    restore::RestoreOutcome outcome;
    ours = std::min(ours,
                    seconds([&] { outcome = run.RestoreCopyBackup(q(backup), q(ourTarget)); }));
    if (outcome.notRestored) std::printf("  (%d files not restored)\n", outcome.notRestored);
    if (round == 0) checkRestored(backup, ourTarget);
    fs::remove_all(peerTarget);
    fs::remove_all(ourTarget);
  }
  std::printf("copy restore: %.3f s, cp -r + sync -f: %.3f s, ratio %.2f (target <= 1.3)\n", ours,
              peer, ours / peer);
}

// Best of three.
void benchZip(const std::string& corpus, const std::string& work) {
  const std::string archive = work + "/backup.zip";
  shell("cd " + quoted(corpus) + " && zip -r -q " + quoted(archive) + " .");
  double peer = 1e9, ours = 1e9;
  for (int round = 0; round < 3; ++round) {
    const std::string peerTarget = work + "/unzip", ourTarget = work + "/ours";
    peer = std::min(peer, seconds([&] {
      shell("unzip -q " + quoted(archive) + " -d " + quoted(peerTarget) + " && sync -f " +
            quoted(peerTarget));
    }));
    SilentHost host;
    restore::TRestoreRun run(host);
    restore::RestoreOutcome outcome;
    ours = std::min(ours, seconds([&] { outcome = run.RestoreFromZip(q(archive), q(ourTarget)); }));
    if (outcome.notRestored) std::printf("  (%d files not restored)\n", outcome.notRestored);
    if (round == 0) checkRestored(corpus, ourTarget);
    fs::remove_all(peerTarget);
    fs::remove_all(ourTarget);
  }
  std::printf("zip restore: %.3f s, unzip -q + sync -f: %.3f s, ratio %.2f (target <= 0.6)\n",
              ours, peer, ours / peer);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string corpus = argc > 1 ? argv[1] : "/tmp/brelune-corpus";
  if (!fs::is_directory(corpus)) {
    std::fprintf(stderr, "no corpus at %s: build it with make_corpus.sh first\n", corpus.c_str());
    return 1;
  }
  char pattern[] = "/tmp/brelune-bench-XXXXXX";
  if (!mkdtemp(pattern)) return 1;
  const std::string work = pattern;
  benchCopy(corpus, work);
  benchZip(corpus, work);
  fs::remove_all(work);
  return 0;
}
