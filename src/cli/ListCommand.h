// brelune --list: the options of the list, one per line, sorted by name:
// name, kind, folder, destination and last run, separated by tabulations.
#pragma once

#include <cstdio>

namespace brelune::cli {

// 0 when the list was printed (an empty list prints nothing), 2 when it
// cannot be read.
int listOptions(std::FILE* out, std::FILE* err);

}  // namespace brelune::cli
