// Temporary files of the program. Every temporary name the program creates
// starts with one prefix, so its leftovers are known by their name and
// never taken for the user's files.
#pragma once

#include "TZipFileStream.h"

#include <memory>
#include <string>
#include <string_view>

namespace brelune::zip {

inline constexpr std::string_view kTemporaryNamePrefix = ".brelune-tmp-";

// Creates a new, empty file of a temporary name in folder, exclusively (an
// existing file is never opened, whatever is at the name). Throws
// EFOpenError when no such file can be made there.
std::unique_ptr<TZipFileStream> CreateTemporaryFile(const std::string& folder,
                                                    bool flushOnClose = false);

}  // namespace brelune::zip
