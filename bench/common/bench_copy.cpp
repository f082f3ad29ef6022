// bench_copy CORPUS: copies every file of CORPUS (the folder that
// shared/bench/make_corpus.sh builds) with platform::copyFile, keeping the
// tree, and compares the time with `cp -r --preserve=mode,timestamps` run on
// the same tree in the same process. Prints the ratio (ours / cp; below 1 is
// faster); the best of five rounds of each, after one warm-up copy that loads
// the corpus into the page cache.
#include "platform/FileCopy.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <limits>

namespace {

// Folders are kept sorted so that a parent folder, whose path is a prefix of its children's, comes
// before them ("a" sorts before "a/b"); byteCount is the sum of the file sizes and is only
// reported.
struct Corpus {
  QStringList folders;  // relative, parents first
  QStringList files;    // relative
  qint64 byteCount = 0;
};

// Walks root recursively, hidden entries included, and skips every symbolic link, whether it
// points to a file or a folder. Everything that is not a folder counts as a file, with its path
// kept relative to root so it can be joined to both the source and the target.
Corpus scan(const QString& root) {
  Corpus corpus;
  QDirIterator it(root, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                  QDirIterator::Subdirectories);
  const QDir base(root);
  while (it.hasNext()) {
    it.next();
    const QFileInfo info = it.fileInfo();
    if (info.isSymLink()) continue;
    const QString relative = base.relativeFilePath(info.filePath());
    if (info.isDir()) {
      corpus.folders << relative;
    } else {
      corpus.files << relative;
      corpus.byteCount += info.size();
    }
  }
  std::sort(corpus.folders.begin(), corpus.folders.end());
  return corpus;
}

// Timed from before the target is made, so the folder creation is part of our figure as well as
// the file copies. The first file that fails ends the run with -1, which main treats as a failed
// benchmark.
qint64 copyWithBrelune(const QString& root, const Corpus& corpus, const QString& target) {
  QElapsedTimer timer;
  timer.start();
  QDir().mkpath(target);
  // Every folder is made before any file, so each file's destination folder already exists when
  // copyFile writes into it.
  for (const QString& folder : corpus.folders) QDir().mkpath(target + u'/' + folder);
  for (const QString& file : corpus.files) {
    if (!brelune::platform::copyFile(root + u'/' + file, target + u'/' + file)) {
      std::fprintf(stderr, "copy failed: %s\n", qPrintable(file));
      return -1;
    }
  }
  return timer.nsecsElapsed();
}

// Target does not exist yet, so cp -r creates it as the copy of root rather than putting root
// inside it. The time includes starting the process, and a nonzero exit gives -1.
qint64 copyWithCp(const QString& root, const QString& target) {
  QElapsedTimer timer;
  timer.start();
  const int status = QProcess::execute(
      QStringLiteral("cp"), {QStringLiteral("-r"), QStringLiteral("--preserve=mode,timestamps"), root, target});
  return status == 0 ? timer.nsecsElapsed() : -1;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 2 || !QFileInfo(QString::fromLocal8Bit(argv[1])).isDir()) {
    std::fprintf(stderr, "usage: bench_copy CORPUS_FOLDER\n");
    return 2;
  }
  const QString root = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
  const Corpus corpus = scan(root);
  // QTemporaryDir fills in the XXXXXX and removes the folder, with everything in it, when work
  // goes out of scope.
  QTemporaryDir work(QDir(root).absoluteFilePath(QStringLiteral("../bench-copy-XXXXXX")));
  if (!work.isValid()) {
    std::fprintf(stderr, "cannot make a work folder beside the corpus\n");
    return 1;
  }
  // Warm-up only: its time and result are ignored, and its copy stays until work is removed.
  copyWithCp(root, work.filePath(QStringLiteral("warm")));

  constexpr int kRounds = 5;
  qint64 ours = std::numeric_limits<qint64>::max();
  qint64 peer = std::numeric_limits<qint64>::max();
  // Each round runs ours and then cp into folders named after the round, keeps the lowest time of
  // each, and removes both copies before the next round.
  for (int round = 0; round < kRounds; ++round) {
    const QString a = work.filePath(QStringLiteral("ours%1").arg(round));
    const QString b = work.filePath(QStringLiteral("cp%1").arg(round));
    const qint64 oursTime = copyWithBrelune(root, corpus, a);
    const qint64 peerTime = copyWithCp(root, b);
    // A failed copy on either side ends the program before anything is printed.
    if (oursTime < 0 || peerTime < 0) return 1;
    ours = std::min(ours, oursTime);
    peer = std::min(peer, peerTime);
    QDir(a).removeRecursively();
    QDir(b).removeRecursively();
  }
  std::printf("corpus: %lld files, %lld folders, %.1f MB\n", qlonglong(corpus.files.size()),
              qlonglong(corpus.folders.size()), double(corpus.byteCount) / 1e6);
  // For example, 1.2 s against 1.0 s prints a ratio of 1.20, meaning ours is 20 % slower.
  std::printf("copyFile: %.3f s, cp -r: %.3f s, ratio ours/cp: %.2f\n", double(ours) / 1e9,
              double(peer) / 1e9, double(ours) / double(peer));
  return 0;
}
