// Making what was written reach the disk before it is reported done: a file,
// the folder entry that names it (after a create or a rename), or a whole
// file system at the end of a copy of many files.
#pragma once

#include <cstddef>
#include <string>

namespace brelune::platform {

// fsync of a file's data and metadata. False when the file cannot be opened
// or the disk reports an error.
bool syncFile(const std::string& path);
// fsync of a folder, so that names created, renamed or removed in it last.
bool syncFolder(const std::string& folder);
// syncfs of the file system holding path: one call instead of one per file.
bool syncFileSystem(const std::string& path);

// Replaces the file at path with data so that a crash or a full disk never
// leaves half a file: written under a temporary name in the same folder,
// synced, renamed over path, and the folder synced. An existing file keeps
// its permissions. False on failure, the old file then untouched.
bool replaceFileContent(const std::string& path, const char* data, std::size_t size);

}  // namespace brelune::platform
