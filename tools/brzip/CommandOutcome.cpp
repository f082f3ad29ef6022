// Exit status and summary line shared by the brzip commands.
#include "CommandOutcome.h"

#include "Commands.h"
#include "ReportingEvents.h"

#include <exception>
#include <iostream>

namespace brelune::brzip {

// Only a nonzero failure count adds the second clause and gives kExitSomeFailed. For example, 5
// done with 0 failures prints "5 files added" and returns kExitOk.
int reportCounts(int done, std::string_view doneText, int failures, std::string_view failedText) {
  std::cout << done << ' ' << doneText;
  if (failures != 0) std::cout << ", " << failures << ' ' << failedText;
  std::cout << '\n';
  return failures == 0 ? kExitOk : kExitSomeFailed;
}

// Only std::exception and its subclasses are caught; anything else propagates.
int runReportingErrors(const std::function<int()>& body) {
  try {
    return body();
  } catch (const std::exception& e) {
    reportError(e.what());
    return kExitUnreadable;
  }
}

}  // namespace brelune::brzip
