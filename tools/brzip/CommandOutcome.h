// What every brzip command ends with: the exit status from the count of
// failures, and an exception turned into the status of an archive that could
// not be read or written.
#pragma once

#include <functional>
#include <string_view>

namespace brelune::brzip {

// Prints "<done> <doneText>" (followed by ", <failures> <failedText>" when
// some failed) on standard output and returns the matching exit status.
int reportCounts(int done, std::string_view doneText, int failures, std::string_view failedText);

// Runs the command body; an exception it lets out is reported on standard
// error and gives kExitUnreadable.
int runReportingErrors(const std::function<int()>& body);

}  // namespace brelune::brzip
