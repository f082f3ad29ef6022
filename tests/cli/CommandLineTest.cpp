// What the command line asks for, and what it refuses.
#include "cli/CommandLine.h"

#include <gtest/gtest.h>

namespace brelune::cli {
namespace {

using Action = CommandLine::Action;

// Each case gives the arguments, the expected action and the option name; an error text is
// expected exactly when the action is Invalid.
TEST(CommandLine, ActionsAndRefusals) {
  const struct {
    QStringList arguments;
    Action action;
    QString name;
  } cases[] = {
      {{}, Action::Window, {}},
      {{"--run", "Mes photos"}, Action::Run, "Mes photos"},
      {{"--run", "--list"}, Action::Run, "--list"},  // an option may have that name
      {{"--verify", "Docs"}, Action::Verify, "Docs"},
      {{"--verify"}, Action::Invalid, {}},
      {{"--list"}, Action::List, {}},
      {{"--help"}, Action::Help, {}},
      {{"-h"}, Action::Help, {}},
      {{"--version"}, Action::Version, {}},
      {{"--run"}, Action::Invalid, {}},
      {{"--run", "  "}, Action::Invalid, {}},
      {{"--run", "A", "B"}, Action::Invalid, {}},
      {{"--list", "x"}, Action::Invalid, {}},
      {{"--verbose"}, Action::Invalid, {}},
      {{"Docs"}, Action::Invalid, {}},
  };
  for (const auto& c : cases) {
    // The trace names a failing case by its joined arguments, for example "--run A B".
    SCOPED_TRACE(c.arguments.join(' ').toStdString());
    const CommandLine line = parseCommandLine(c.arguments);
    EXPECT_EQ(line.action, c.action);
    EXPECT_EQ(line.optionName, c.name);
    // A refused line must carry a message, and an accepted one must carry none.
    EXPECT_EQ(line.error.isEmpty(), c.action != Action::Invalid);
  }
}

}  // namespace
}  // namespace brelune::cli
