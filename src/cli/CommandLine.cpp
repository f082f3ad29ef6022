/*
 * Turns the argument list into one action. Only the first argument selects it, and any other shape
 * becomes Invalid with a message for standard error.
 */
#include "CommandLine.h"

#include "CliTexts.h"

namespace brelune::cli {

CommandLine parseCommandLine(const QStringList& arguments) {
  CommandLine line;
  // No argument keeps the default action, Window.
  if (arguments.isEmpty()) return line;
  const QString& first = arguments.first();
  // For an action that takes no name, any second argument makes the line Invalid, naming that
  // argument; for example "--list x" reports x as extra.
  const auto alone = [&](CommandLine::Action action) {
    line.action = arguments.size() == 1 ? action : CommandLine::Action::Invalid;
    if (arguments.size() != 1) line.error = texts::unexpectedArgument(arguments.at(1));
    return line;
  };
  if (first == QLatin1String("--help") || first == QLatin1String("-h"))
    return alone(CommandLine::Action::Help);
  if (first == QLatin1String("--version")) return alone(CommandLine::Action::Version);
  if (first == QLatin1String("--list")) return alone(CommandLine::Action::List);
  const bool run = first == QLatin1String("--run");
  if (run || first == QLatin1String("--verify")) {
    // Exactly one name, not made only of blanks; the name itself is kept as given, untrimmed.
    if (arguments.size() != 2 || arguments.at(1).trimmed().isEmpty()) {
      line.action = CommandLine::Action::Invalid;
      line.error = texts::needsOneName(first);
      return line;
    }
    line.action = run ? CommandLine::Action::Run : CommandLine::Action::Verify;
    line.optionName = arguments.at(1);
    return line;
  }
  line.action = CommandLine::Action::Invalid;
  line.error = texts::unknownArgument(first);
  return line;
}

}  // namespace brelune::cli
