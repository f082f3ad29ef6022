// Connects a TUnZipper's events to standard error and counts the entries
// that did not come through.
#pragma once

#include "TUnZipper.h"

namespace brelune::brzip {

class ReportingEvents {
 public:
  // Sets the events and the message callback of the component.
  explicit ReportingEvents(zip::TUnZipper& unzipper);
  int failures() const { return m_failures; }

 private:
  zip::TUnZipper& m_unzipper;
  int m_failures = 0;
};

// Prints "brzip: " + text on standard error.
void reportError(const std::string& text);

}  // namespace brelune::brzip
