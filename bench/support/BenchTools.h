// What the timed drivers share: a window that is never looked at, a wall
// clock around a piece of work, and running a peer tool through the shell.
#pragma once

#include "BackupHost.h"

#include <QDateTime>
#include <QString>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include <stdlib.h>

namespace brelune::bench {

// No box, no key, nothing recorded; a message that waits for "Ok" or an
// error is printed, since in a benchmark it means something went wrong.
class SilentHost : public backup::BackupHost {
 public:
  void processMessages() override {}
  void showWait(const QString&) override {}
  void showProgress(const QString&) override {}
  void setPercent(int) override {}
  void closeBox(int) override {}
  bool progressRunning() override { return true; }
  bool askYesNo(const QString&) override { return false; }
  void showInfo(const QString&) override {}
  void showTimedInfo(const QString&, int) override {}
  void showError(const QString& text) override { std::printf("  error: %s\n", qPrintable(text)); }
  void showTimePanel() override {}
  void setElapsedText(const QString&) override {}
  void setEstimateText(const QString&) override {}
  void minimiseForRun() override {}
  void restoreAfterRun() override {}
  void setBusyCursor(bool) override {}
  void recordRun(const QDateTime&, qint64) override {}
};

// Wall-clock seconds that work takes.
inline double seconds(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Runs a shell command; a failing peer ends the benchmark.
inline void shell(const std::string& command) {
  if (std::system(command.c_str()) != 0) {
    std::fprintf(stderr, "failed: %s\n", command.c_str());
    std::exit(1);
  }
}

inline std::string quoted(const std::string& path) { return "'" + path + "'"; }

// The corpus folder a driver was given (or the default one); empty, after
// saying how to make it, when there is none.
inline std::string corpusFolder(int argc, char** argv) {
  const std::string corpus = argc > 1 ? argv[1] : "/tmp/brelune-corpus";
  if (std::filesystem::is_directory(corpus)) return corpus;
  std::fprintf(stderr, "no corpus at %s: build it with make_corpus.sh first\n", corpus.c_str());
  return {};
}

// A new folder for a driver's outputs under /tmp; empty when none can be made.
inline std::string makeWorkFolder() {
  char pattern[] = "/tmp/brelune-bench-XXXXXX";
  return mkdtemp(pattern) ? std::string(pattern) : std::string();
}

}  // namespace brelune::bench
