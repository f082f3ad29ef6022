// The program's command line other than the window: dispatches an action of
// CommandLine to its command and returns the process's exit status. Needs a
// QCoreApplication (no display).
#pragma once

#include "CommandLine.h"

namespace brelune::cli {

int runCommandLine(const CommandLine& line);

}  // namespace brelune::cli
