// brzip x ARCHIVE FOLDER: extracts everything into FOLDER with the settings
// of a restore: every entry, stored folders recreated, existing files replaced.
#include "Commands.h"
#include "ReportingEvents.h"
#include "TUnZipper.h"

#include <exception>
#include <iostream>

namespace brelune::brzip {

using namespace zip;

int extractArchive(const Arguments& args) {
  if (args.size() != 2) {
    reportError("usage: brzip x ARCHIVE FOLDER");
    return kExitUnreadable;
  }
  try {
    TUnZipper unzipper;
    unzipper.SetZipName(args[0]);
    unzipper.SetDestDir(args[1]);
    unzipper.DoAll = true;
    unzipper.FilesList = {"*.*"};
    unzipper.RecreateDirs = true;
    unzipper.OverwriteMode = TUZOverwriteMode::Always;
    ReportingEvents events(unzipper);
    const int extracted = unzipper.UnZip();
    std::cout << extracted << " entries extracted";
    if (events.failures() != 0) std::cout << ", " << events.failures() << " not extracted";
    std::cout << '\n';
    return events.failures() == 0 ? kExitOk : kExitSomeFailed;
  } catch (const std::exception& e) {
    reportError(e.what());
    return kExitUnreadable;
  }
}

}  // namespace brelune::brzip
