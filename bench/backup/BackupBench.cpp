// Timed driver for the backup engine. Every figure is a ratio against a peer
// tool run in the same process on the same files:
//   copy backup (scan + copy) vs `cp -r`          target <= 1.3 x time
//   zip backup  (scan + zip)  vs `zip -r -9 -q`   target <= 0.7 x time, <= 1.005 x size
// Our runs sync what they wrote before they report success, so each peer's
// time includes a `sync -f` of its output.
//   peak resident memory of a backup of 200 000 small files, < 300 MB
// The corpus is the folder that make_corpus.sh builds (default
// /tmp/brelune-corpus); scratch folders go under /tmp and are removed.
#include "BenchTools.h"
#include "CopyEngine.h"
#include "FileSelection.h"
#include "ZipEngine.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace fs = std::filesystem;
using namespace brelune::backup;

namespace {

using brelune::bench::corpusFolder;
using brelune::bench::makeWorkFolder;
using brelune::bench::quoted;
using brelune::bench::seconds;
using brelune::bench::shell;
using brelune::bench::SilentHost;

// One plain backup of source into dest (scan included) with the given
// engine; returns the files that could not be backed up, -1 when the run
// failed.
template <typename Engine, typename Run>
int backupWith(const std::string& source, const std::string& dest, Run run) {
  SilentHost host;
  VersionCounters counters(QString::fromStdString(dest + "/SauvegardeIdx.txt"));
  Engine engine(host, counters);
  FileSelection selection;
  selection.collect(source, "", "", true);
  const BackupJob job{"Bench", QString::fromStdString(source), QString::fromStdString(dest),
                      &selection.FoundFiles};
  const BackupOutcome outcome = (engine.*run)(job);
  return outcome.failed || outcome.abandoned ? -1 : outcome.notBackedUp;
}

int copyBackup(const std::string& source, const std::string& dest) {
  return backupWith<CopyEngine>(source, dest, &CopyEngine::CopyBackup);
}

int zipBackup(const std::string& source, const std::string& dest) {
  return backupWith<ZipEngine>(source, dest, &ZipEngine::ZipBackup);
}

// Best of five, alternating: the page cache is warm for both sides after the
// first round, and a busy machine slows both alike.
void benchCopy(const std::string& corpus, const std::string& work) {
  double peer = 1e9, ours = 1e9;
  for (int round = 0; round < 5; ++round) {
    const std::string peerDest = work + "/cp", ourDest = work + "/ours";
    // Our run syncs its file system before it reports success: the peer
    // pays the same.
    peer = std::min(peer, seconds([&] {
      shell("cp -r " + quoted(corpus) + " " + quoted(peerDest) + " && sync -f " + quoted(peerDest));
    }));
    fs::create_directories(ourDest);
    int failed = 0;
    ours = std::min(ours, seconds([&] { failed = copyBackup(corpus, ourDest); }));
    if (failed) std::printf("  (%d files not copied)\n", failed);
    fs::remove_all(peerDest);
    fs::remove_all(ourDest);
  }
  std::printf("copy backup: %.3f s, cp -r + sync -f: %.3f s, ratio %.2f (target <= 1.3)\n", ours, peer,
              ours / peer);
}

// Best of two for time; sizes are the same every round.
void benchZip(const std::string& corpus, const std::string& work) {
  double peer = 1e9, ours = 1e9;
  std::uintmax_t peerSize = 0, ourSize = 0;
  const std::string peerZip = work + "/peer.zip", ourDest = work + "/zip";
  for (int round = 0; round < 2; ++round) {
    peer = std::min(peer, seconds([&] {
      shell("cd " + quoted(corpus) + " && zip -r -9 -q " + quoted(peerZip) + " . && sync -f " +
            quoted(peerZip));
    }));
    peerSize = fs::file_size(peerZip);
    fs::remove(peerZip);
    fs::create_directories(ourDest);
    int failed = 0;
    ours = std::min(ours, seconds([&] { failed = zipBackup(corpus, ourDest); }));
    if (failed) std::printf("  (%d files not packed)\n", failed);
    ourSize = fs::file_size(ourDest + "/Bench.zip");
    fs::remove_all(ourDest);
  }
  std::printf("zip backup: %.3f s, %ju bytes; zip -r -9: %.3f s, %ju bytes; "
              "time ratio %.2f (target <= 0.7), size ratio %.4f (target <= 1.005)\n",
              ours, ourSize, peer, peerSize, ours / peer, double(ourSize) / double(peerSize));
}

// 200 folders of 1000 files of 120 bytes.
std::string makeManyFiles(const std::string& work) {
  const std::string many = work + "/many";
  const std::string content(120, 'm');
  for (int folder = 0; folder < 200; ++folder) {
    const std::string dir = many + "/dossier " + std::to_string(folder);
    fs::create_directories(dir);
    for (int file = 0; file < 1000; ++file)
      std::ofstream(dir + "/fichier " + std::to_string(file) + ".txt") << content;
  }
  return many;
}

// Peak resident memory of a child that runs one backup of many small files.
void benchMemory(const std::string& many, const std::string& work, const char* self,
                 const char* kind) {
  const std::string dest = work + "/many-dest";
  fs::create_directories(dest);
  const pid_t child = fork();
  if (child == 0) {
    execl("/proc/self/exe", self, kind, many.c_str(), dest.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  std::printf("%s backup of 200 000 files: peak RSS %.1f MB (target < 300), exit %d\n", kind + 2,
              usage.ru_maxrss / 1024.0, WIFEXITED(status) ? WEXITSTATUS(status) : -1);
  fs::remove_all(dest);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "--copy") return copyBackup(argv[2], argv[3]) ? 1 : 0;
  if (argc == 4 && std::string(argv[1]) == "--zip") return zipBackup(argv[2], argv[3]) ? 1 : 0;
  const std::string corpus = corpusFolder(argc, argv);
  const std::string work = corpus.empty() ? std::string() : makeWorkFolder();
  if (work.empty()) return 1;
  benchCopy(corpus, work);
  benchZip(corpus, work);
  const std::string many = makeManyFiles(work);
  benchMemory(many, work, argv[0], "--copy");
  benchMemory(many, work, argv[0], "--zip");
  fs::remove_all(work);
  return 0;
}
