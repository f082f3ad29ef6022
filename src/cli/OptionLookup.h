// What --run and --verify do first: the program's folders opened, the lock
// of the data folder taken (held while the object lives), the option list
// loaded and the option found by name as the list matches names (without
// regard to case). Each refusal is printed on err.
#pragma once

#include "options/OptionTable.h"
#include "platform/SingleInstance.h"

#include <QString>

#include <cstdio>

namespace brelune::cli {

class OptionLookup {
 public:
  OptionLookup(const QString& name, std::FILE* err);

  bool found() const { return m_found; }
  // The list, its current row the option found.
  TOptionTable& options() { return m_options; }
  const TBackupOption& option() const { return m_option; }

 private:
  platform::SingleInstance m_lock;
  TOptionTable m_options;
  TBackupOption m_option;
  bool m_found = false;
};

// Prints text on stream, ending with one line break.
void printLine(std::FILE* stream, const QString& text);

}  // namespace brelune::cli
