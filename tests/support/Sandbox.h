// The sandbox every test process runs in.
//
// enterSandbox() makes a fresh folder under the system temp folder and points
// HOME, the XDG_* folders and BRELUNE_PROGRAM_DIR into it, before anything
// reads them. Tests therefore never see the machine's real home, desktop,
// trash or settings. The folder is removed when the process ends normally.
#pragma once

#include <string>

namespace brelune::test {

// Creates the sandbox once per process and returns its root (ending in "/").
const std::string& enterSandbox();

// The sandbox root; enterSandbox() must have run (the test mains do it).
const std::string& sandboxRoot();

}  // namespace brelune::test
