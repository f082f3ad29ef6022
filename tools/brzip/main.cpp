// brzip: a command-line front end of the zip component. One command per
// file; this table dispatches to them.
#include "Commands.h"
#include "ReportingEvents.h"

#include <iostream>
#include <string_view>

namespace {

// One row per subcommand: the name matched against the first argument, the help text, and the
// function that runs it.
struct Command {
  std::string_view name;
  std::string_view usage;
  int (*run)(const brelune::brzip::Arguments&);
};

// The row order is the order in which the usage text lists the commands.
constexpr Command kCommands[] = {
    {"l", "brzip l ARCHIVE          list the entries", brelune::brzip::listArchive},
    {"t", "brzip t ARCHIVE          check every entry against its CRC-32", brelune::brzip::testArchive},
    {"x", "brzip x ARCHIVE FOLDER   extract everything into FOLDER", brelune::brzip::extractArchive},
    {"a", "brzip a [-0 .. -9] [-T N] ARCHIVE FOLDER\n"
          "                           pack every file under FOLDER (level 9 by default)\n"
          "                           on N threads (-T N or --threads=N; 0, the default: one per core)",
     brelune::brzip::addToArchive},
};

void printUsage(std::ostream& out) {
  out << "usage:\n";
  for (const Command& c : kCommands) out << "  " << c.usage << '\n';
  out << "  brzip --help | --version\n";
}

// Used for a missing or unknown command, so the help goes to standard error and the exit code
// marks a failed run.
int usage() {
  printUsage(std::cerr);
  return brelune::brzip::kExitUnreadable;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return usage();
  const std::string_view name = argv[1];
  if (name == "--help" || name == "-h") {
    printUsage(std::cout);
    return 0;
  }
  if (name == "--version") {
    std::cout << "brzip " << BRELUNE_VERSION << '\n';
    return 0;
  }
  for (const Command& c : kCommands) {
    // The command gets only the words after its name, so "brzip t a.zip" passes just "a.zip".
    if (c.name == name) return c.run(brelune::brzip::Arguments(argv + 2, argv + argc));
  }
  // No row matched the first argument.
  return usage();
}
