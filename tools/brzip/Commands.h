// The commands of brzip. Each takes the arguments after its name and returns
// the exit status: 0 everything succeeded, 1 some entries (or, for "a",
// files) were skipped or failed their CRC check (each named on standard
// error), 2 the archive as a whole could not be read or written (the reason
// on standard error).
#pragma once

#include <string>
#include <vector>

namespace brelune::brzip {

using Arguments = std::vector<std::string>;

int listArchive(const Arguments& args);
int testArchive(const Arguments& args);
int extractArchive(const Arguments& args);
int addToArchive(const Arguments& args);

inline constexpr int kExitOk = 0;
inline constexpr int kExitSomeFailed = 1;
inline constexpr int kExitUnreadable = 2;

}  // namespace brelune::brzip
