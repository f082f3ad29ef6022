#include "Cli.h"

#include "CliTexts.h"
#include "ListCommand.h"
#include "RunCommand.h"
#include "VerifyCommand.h"

#include "platform/FileSystem.h"

#include <cstdio>

namespace brelune::cli {

int runCommandLine(const CommandLine& line) {
  switch (line.action) {
    case CommandLine::Action::Run:
      return runOption(line.optionName, stdout,
                       platform::isTerminal(fileno(stderr)) ? stderr : nullptr, stderr);
    case CommandLine::Action::Verify:
      return verifyOption(line.optionName, stdout, stderr);
    case CommandLine::Action::List:
      return listOptions(stdout, stderr);
    case CommandLine::Action::Help:
      std::fputs(texts::usage().toUtf8().constData(), stdout);
      return 0;
    case CommandLine::Action::Version:
      std::printf("brelune %s\n", BRELUNE_VERSION);
      return 0;
    case CommandLine::Action::Invalid:
      std::fprintf(stderr, "%s\n", line.error.toUtf8().constData());
      return 2;
    case CommandLine::Action::Window:
      break;
  }
  return 2;
}

}  // namespace brelune::cli
