/*
 * Runs one option from the command line. The option is found under the data lock and refused if
 * runRefusal says so, then its files are collected. The backup kind the option names runs with a
 * ConsoleHost and the shared counter file, and the facts are printed on success. Each refusal or
 * failure prints one line on err and returns kRunNotDone.
 */
#include "RunCommand.h"

#include "BackupKind.h"
#include "CliTexts.h"
#include "ConsoleHost.h"
#include "FileSelection.h"
#include "OptionLookup.h"
#include "RunChecks.h"
#include "RunClock.h"
#include "VersionCounters.h"

#include "common/Folders.h"
#include "platform/FileSystem.h"

#include <QElapsedTimer>

#include <algorithm>
#include <exception>
#include <string_view>

namespace brelune::cli {
namespace {

struct Selected {
  qint64 files = 0;
  qint64 bytes = 0;
};

// The files a run backs up (each once) and their size.
Selected measure(const backup::NameList& files) {
  // Later repeats are skipped, so a file matched by two masks counts once, the same way packFiles
  // packs it once.
  const std::vector<bool> repeated = files.laterRepeats();
  Selected selected;
  std::string file;
  for (size_t i = 0; i < files.size(); ++i) {
    if (repeated[i]) continue;
    files.read(i, file);
    ++selected.files;
    // A negative size adds nothing to the byte total.
    selected.bytes += std::max<qint64>(0, platform::fileSize(file));
  }
  return selected;
}

}  // namespace

int runOption(const QString& name, std::FILE* out, std::FILE* progress, std::FILE* err) {
  OptionLookup lookup(name, err);
  if (!lookup.found()) return kRunNotDone;
  const TBackupOption& option = lookup.option();
  if (const QString refusal = backup::runRefusal(option); !refusal.isEmpty()) {
    printLine(err, refusal);
    return kRunNotDone;
  }

  backup::FileSelection selection;
  backup::collectOptionFiles(selection, option);
  if (selection.FoundFiles.empty()) {
    printLine(err, texts::scanFoundNothing());
    return kRunNotDone;
  }
  const Selected selected = measure(selection.FoundFiles);

  // The host is built after the scan, so a SIGINT during the scan still has its default action.
  ConsoleHost host(lookup.options(), progress);
  backup::VersionCounters counters(DatasDir + QStringLiteral("SauvegardeIdx.txt"));
  const backup::BackupJob job{option.Nom, option.Dir, option.Dest, &selection.FoundFiles,
                              selection.unlistableFolders(), backup::VerifyAfterBackup()};
  // Times the backup alone, not the lookup or the scan.
  QElapsedTimer clock;
  clock.start();
  backup::BackupOutcome outcome;
  try {
    outcome = backup::runBackup(backup::backupKindOf(option.isZip(), option.isVersioned()), host,
                                counters, job);
  } catch (const std::exception& error) {
    printLine(err, QString::fromUtf8(error.what()));
    return kRunNotDone;
  }
  if (outcome.abandoned) {
    printLine(err, texts::runAbandoned());
    return kRunNotDone;
  }
  if (outcome.failed) {
    printLine(err, host.lastError());
    return kRunNotDone;
  }
  printLine(out, texts::runFacts(outcome.target, selected.files, selected.bytes, outcome.notBackedUp,
                                 backup::RunClock::format(clock.elapsed())));
  // A damaged count below zero adds no line. Any damaged file makes the run count as not done,
  // which takes precedence over missing files.
  if (outcome.damaged >= 0) printLine(out, texts::damagedAfterRun(outcome.damaged));
  if (outcome.damaged > 0) return kRunNotDone;
  return outcome.notBackedUp > 0 ? kRunDoneWithMissingFiles : kRunDone;
}

}  // namespace brelune::cli
