// brzip x ARCHIVE FOLDER: extracts everything into FOLDER with the settings
// of a restore: every entry, stored folders recreated, existing files replaced.
#include "CommandOutcome.h"
#include "Commands.h"
#include "ReportingEvents.h"
#include "TUnZipper.h"

namespace brelune::brzip {

using namespace zip;

int extractArchive(const Arguments& args) {
  if (args.size() != 2 || args[1].empty()) {
    // An empty folder would put the archive's relative names under "/".
    reportError("usage: brzip x ARCHIVE FOLDER (FOLDER not empty)");
    return kExitUnreadable;
  }
  return runReportingErrors([&] {
    TUnZipper unzipper;
    unzipper.SetZipName(args[0]);
    unzipper.SetDestDir(args[1]);
    unzipper.DoAll = true;
    unzipper.FilesList = {"*.*"};
    unzipper.RecreateDirs = true;
    unzipper.OverwriteMode = TUZOverwriteMode::Always;
    ReportingEvents events(unzipper);
    const int extracted = unzipper.UnZip();
    return reportCounts(extracted, "entries extracted", events.failures(), "not extracted");
  });
}

}  // namespace brelune::brzip
