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
#include "BenchTools.h"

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

using bench::corpusFolder;
using bench::makeWorkFolder;
using bench::quoted;
using bench::seconds;
using bench::shell;
using bench::SilentHost;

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

// One restore, for the benchmark suite: restore_bench --copy BACKUP TARGET
// or --zip ARCHIVE TARGET; exits 1 when a file was not restored.
int restoreOnce(const std::string& kind, const std::string& from, const std::string& target) {
  SilentHost host;
  restore::TRestoreRun run(host);
  const restore::RestoreOutcome outcome = kind == "--zip" ? run.RestoreFromZip(q(from), q(target))
                                                          : run.RestoreCopyBackup(q(from), q(target));
  return outcome.end == restore::RestoreOutcome::End::Finished && outcome.notRestored == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && (std::string(argv[1]) == "--copy" || std::string(argv[1]) == "--zip"))
    return restoreOnce(argv[1], argv[2], argv[3]);
  const std::string corpus = corpusFolder(argc, argv);
  const std::string work = corpus.empty() ? std::string() : makeWorkFolder();
  if (work.empty()) return 1;
  benchCopy(corpus, work);
  benchZip(corpus, work);
  fs::remove_all(work);
  return 0;
}
