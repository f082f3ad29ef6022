// Temporary files of the program. Every temporary name the program creates
// starts with one prefix, so its leftovers are known by their name and
// never taken for the user's files.
#pragma once

#include "TZipFileStream.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace brelune::zip {

inline constexpr std::string_view kTemporaryNamePrefix = ".brelune-tmp-";

// Calls make with fresh temporary names in folder until it makes something
// there (returns true) or fails for another reason than an existing name
// (false with errno other than EEXIST). Returns the name made, or "" with
// errno saying why.
std::string MakeUnderTemporaryName(const std::string& folder,
                                   const std::function<bool(const std::string&)>& make);

// Creates a new, empty file of a temporary name in folder, exclusively (an
// existing file is never opened, whatever is at the name). Throws
// EFOpenError when no such file can be made there.
std::unique_ptr<TZipFileStream> CreateTemporaryFile(const std::string& folder,
                                                    bool flushOnClose = false);

}  // namespace brelune::zip
