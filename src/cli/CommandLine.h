// What the command line asks for. Without arguments the program opens its
// window; the options below run without one.
//
//   brelune --run NAME      runs the option NAME as F5 does, no confirmation
//   brelune --verify NAME   checks the newest backup of the option NAME
//   brelune --list          prints the options
//   brelune --help          prints the usage
//   brelune --version       prints the version
#pragma once

#include <QString>
#include <QStringList>

namespace brelune::cli {

struct CommandLine {
  enum class Action { Window, Run, Verify, List, Help, Version, Invalid };
  Action action = Action::Window;
  QString optionName;  // with Run and Verify
  QString error;       // with Invalid: what is wrong, for standard error
};

// arguments: the program's arguments without the program name.
CommandLine parseCommandLine(const QStringList& arguments);

}  // namespace brelune::cli
