// The one prefix of every temporary name Brelune creates: partial backups,
// per-file replacements, archive updates, extraction and state files. The
// history and the scan of a destination skip names that start with it, and
// the next run of an option removes its own leftovers.
#pragma once

#include <string_view>

namespace brelune::platform {

inline constexpr std::string_view kTemporaryPrefix = ".brelune-tmp-";

inline bool isTemporaryName(std::string_view name) { return name.starts_with(kTemporaryPrefix); }

}  // namespace brelune::platform
