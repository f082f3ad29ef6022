/*
 * Reads back the newest own backup of the option named by `name` and reports on it. The option
 * comes from OptionLookup, its newest backup from newestOwnBackup, and the check from
 * verifyBackup. Each file whose state is Damaged, Changed, New or Gone gets one line on out,
 * followed by a summary line. Refusals go to err.
 */
#include "VerifyCommand.h"

#include "BackupVerify.h"
#include "CliTexts.h"
#include "OptionLookup.h"

namespace brelune::cli {

int verifyOption(const QString& name, std::FILE* out, std::FILE* err) {
  OptionLookup lookup(name, err);
  // An unknown option returns status 2 and writes nothing to out.
  if (!lookup.found()) return 2;
  const TBackupOption& option = lookup.option();
  const QString backup = backup::newestOwnBackup(option.Dest, option.Nom);
  if (backup.isEmpty()) {
    printLine(err, texts::noBackup(option.Nom));
    return 2;
  }
  const backup::VerifyReport report = backup::verifyBackup(option, backup);
  if (!report.readable) {
    printLine(err, texts::archiveUnreadable(backup, report.error));
    return 2;
  }
  using State = backup::VerifiedFile::State;
  for (const backup::VerifiedFile& file : report.files) {
    // file.path holds raw bytes with its own size, so it is decoded as UTF-8 over exactly that
    // length.
    const QString path = QString::fromUtf8(file.path.data(), qsizetype(file.path.size()));
    switch (file.state) {
      case State::Damaged: printLine(out, texts::damagedFile(path)); break;
      case State::Changed: printLine(out, texts::changedFile(path)); break;
      case State::New: printLine(out, texts::newFile(path)); break;
      case State::Gone: printLine(out, texts::goneFile(path)); break;
    }
  }
  printLine(out, texts::verifySummary(backup, report.checked, report.count(State::Damaged),
                                      report.count(State::Changed), report.count(State::New),
                                      report.count(State::Gone)));
  // Only damaged files set the status: a report with 3 changed and 0 damaged files still returns
  // 0.
  return report.count(State::Damaged) > 0 ? 1 : 0;
}

}  // namespace brelune::cli
