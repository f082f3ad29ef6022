// brzip t ARCHIVE: decodes every entry and checks it against its CRC-32,
// writing nothing.
#include "Commands.h"
#include "ReportingEvents.h"
#include "TUnZipper.h"

#include <exception>
#include <iostream>

namespace brelune::brzip {

using namespace zip;

int testArchive(const Arguments& args) {
  if (args.size() != 1) {
    reportError("usage: brzip t ARCHIVE");
    return kExitUnreadable;
  }
  try {
    TUnZipper unzipper;
    unzipper.SetZipName(args[0]);
    ReportingEvents events(unzipper);
    const int passed = unzipper.TestArchive();
    std::cout << passed << " entries OK";
    if (events.failures() != 0) std::cout << ", " << events.failures() << " failed";
    std::cout << '\n';
    return events.failures() == 0 ? kExitOk : kExitSomeFailed;
  } catch (const std::exception& e) {
    reportError(e.what());
    return kExitUnreadable;
  }
}

}  // namespace brelune::brzip
