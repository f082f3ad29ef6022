// brzip t ARCHIVE: decodes every entry and checks it against its CRC-32,
// writing nothing.
#include "CommandOutcome.h"
#include "Commands.h"
#include "ReportingEvents.h"
#include "TUnZipper.h"

namespace brelune::brzip {

using namespace zip;

int testArchive(const Arguments& args) {
  if (args.size() != 1) {
    reportError("usage: brzip t ARCHIVE");
    return kExitUnreadable;
  }
  return runReportingErrors([&] {
    TUnZipper unzipper;
    unzipper.SetZipName(args[0]);
    ReportingEvents events(unzipper);
    const int passed = unzipper.TestArchive();
    return reportCounts(passed, "entries OK", events.failures(), "failed");
  });
}

}  // namespace brelune::brzip
