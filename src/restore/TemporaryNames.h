// The prefix of every temporary name the program creates (partial backups,
// per-file replacement, extraction). A backup destination or a backup folder
// may hold leftovers of a killed run under it; they are never backups and
// never restored.
#pragma once

#include <string_view>

namespace brelune::restore {

inline constexpr std::string_view kTemporaryNamePrefix = ".brelune-tmp-";

// True when one of the "/"-separated names of relativePath starts with the
// prefix.
bool hasTemporaryName(std::string_view relativePath);

}  // namespace brelune::restore
