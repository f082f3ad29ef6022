#include "Cli.h"

#include "CliTexts.h"
#include "ListCommand.h"
#include "RunCommand.h"
#include "VerifyCommand.h"

#include "common/Folders.h"
#include "i18n/LanguageStartup.h"
#include "platform/FileSystem.h"

#include <cstdio>

namespace brelune::cli {
namespace {

// The command line speaks the language chosen in the window (English when
// "MAINLANG" says so and the language files are there), so that a user who
// reads the program in English reads its messages and its list in English.
void applyChosenLanguage() {
  InitFolders(QString());
  ApplyStoredLanguage();
}

}  // namespace

int runCommandLine(const CommandLine& line) {
  if (line.action != CommandLine::Action::Version && line.action != CommandLine::Action::Invalid)
    applyChosenLanguage();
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
