// brelune --run NAME: the option NAME (matched as the option list matches
// names, without regard to case) run with the same checks, engine, names,
// counters and record as F5, without a window and without the confirmation.
#pragma once

#include <QString>

#include <cstdio>

namespace brelune::cli {

// Exit status of a run.
enum RunStatus { kRunDone = 0, kRunDoneWithMissingFiles = 1, kRunNotDone = 2 };

// Runs under the lock of the data folder. The facts of a completed run go to
// out; a progress line to progress (null: none); every refusal or error to
// err.
int runOption(const QString& name, std::FILE* out, std::FILE* progress, std::FILE* err);

}  // namespace brelune::cli
