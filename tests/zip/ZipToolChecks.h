// Helpers for the writer's tests: the independent zip tools (Info-ZIP
// unzip, 7z, Python's zipfile) run as checkers in a UTF-8 locale, a
// snapshot of a folder tree to compare extractions with, and a plain parse
// of an archive's central directory to check the fields we wrote.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace brelune::test {

// Runs a shell command under LC_ALL=C.UTF-8; returns its exit status and
// puts what it printed (stdout and stderr) in output.
int runCommand(const std::string& command, std::string* output = nullptr);
// Quotes a path for the shell.
std::string shellQuote(const std::string& text);
bool toolExists(const std::string& name);

// Tests the archive with each checker; returns a description of every
// failure (empty when all pass).
std::string checkWithTools(const std::string& archive);
// Extracts the archive with "unzip", "7z" or "python" into folder.
bool extractWith(const std::string& tool, const std::string& archive, const std::string& folder);

// Relative path -> content for every file under folder; folders (empty
// ones included) appear with a trailing "/" and empty content.
std::map<std::string, std::string> snapshotTree(const std::string& folder);

struct CentralRecord {
  uint16_t versionMadeBy = 0;
  uint16_t versionNeeded = 0;
  uint16_t flags = 0;
  uint16_t method = 0;
  uint32_t crc = 0;
  uint64_t compressedSize = 0;
  uint64_t uncompressedSize = 0;
  uint16_t internalAttributes = 0;
  uint32_t externalAttributes = 0;
  uint64_t localHeaderOffset = 0;
  uint16_t extraLength = 0;
  std::string name;  // as stored
};

struct ArchiveLayout {
  std::vector<CentralRecord> entries;
  uint64_t centralOffset = 0;
  uint64_t centralSize = 0;
  uint16_t endEntryCount = 0;
};

// Parses an archive without ZIP64 records or comment.
ArchiveLayout readLayout(const std::string& archive);

}  // namespace brelune::test
