/*
 * Runs the unzip, 7z and Python zipfile tools through the shell to test and extract archives, and
 * parses an archive's end record and central headers directly so tests can compare written fields
 * with what they expect. Every command goes through runCommand, which forces a UTF-8 C locale and
 * merges stderr into the captured text. Arguments are wrapped by shellQuote first. snapshotTree
 * turns an extracted folder into a map from relative path to content for comparing trees.
 */
#include "ZipToolChecks.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "TempDir.h"

namespace brelune::test {

namespace fs = std::filesystem;

// Wraps the text in single quotes. Each embedded quote becomes '\'' (close, escaped quote,
// reopen), so it's becomes 'it'\''s'.
std::string shellQuote(const std::string& text) {
  std::string quoted = "'";
  for (const char c : text) {
    if (c == '\'')
      quoted += "'\\''";
    else
      quoted += c;
  }
  return quoted + "'";
}

// Returns the exit code. It returns -1 when popen fails or the process did not exit normally.
// Output is read in 4 KB chunks until fread returns 0.
int runCommand(const std::string& command, std::string* output) {
  const std::string full = "LC_ALL=C.UTF-8 " + command + " 2>&1";
  FILE* pipe = popen(full.c_str(), "r");
  if (pipe == nullptr)
    return -1;
  std::string text;
  std::array<char, 4096> buffer;
  for (size_t n; (n = fread(buffer.data(), 1, buffer.size(), pipe)) != 0;)
    text.append(buffer.data(), n);
  const int status = pclose(pipe);
  if (output != nullptr)
    *output = text;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool toolExists(const std::string& name) {
  // command -v exits 0 only when the name resolves. The name is passed to the shell without
  // quoting.
  return runCommand("command -v " + name + " >/dev/null") == 0;
}

// All three tools always run. The result joins the output of each one that failed and is empty
// when all pass. testzip returns the first bad member name, so any name becomes exit code 1.
std::string checkWithTools(const std::string& archive) {
  std::string failures;
  std::string output;
  if (runCommand("unzip -t " + shellQuote(archive), &output) != 0)
    failures += "unzip -t:\n" + output;
  if (runCommand("7z t " + shellQuote(archive), &output) != 0)
    failures += "7z t:\n" + output;
  const std::string python =
      "python3 -c 'import sys, zipfile\n"
      "bad = zipfile.ZipFile(sys.argv[1]).testzip()\n"
      "sys.exit(1 if bad else 0)' ";
  if (runCommand(python + shellQuote(archive), &output) != 0)
    failures += "python zipfile testzip:\n" + output;
  return failures;
}

bool extractWith(const std::string& tool, const std::string& archive, const std::string& folder) {
  fs::create_directories(folder);
  std::string command;
  // Any tool name other than unzip or 7z falls back to Python's extractall.
  if (tool == "unzip")
    command = "unzip -q " + shellQuote(archive) + " -d " + shellQuote(folder);
  else if (tool == "7z")
    command = "7z x -y -o" + shellQuote(folder) + " " + shellQuote(archive);
  else
    command = "python3 -c 'import sys, zipfile; zipfile.ZipFile(sys.argv[1]).extractall(sys.argv[2])' " +
              shellQuote(archive) + " " + shellQuote(folder);
  return runCommand(command) == 0;
}

std::map<std::string, std::string> snapshotTree(const std::string& folder) {
  std::map<std::string, std::string> tree;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    const std::string relative = fs::relative(entry.path(), folder).string();
    // Folders are stored with a trailing slash and empty content, which keeps an empty folder
    // distinct from an empty file of the same name.
    if (entry.is_directory())
      tree[relative + "/"] = "";
    else
      tree[relative] = readFile(entry.path().string());
  }
  return tree;
}

namespace {

uint16_t le16(const std::string& s, size_t at) {
  // Reads a little-endian 16-bit value from two bytes. le32 joins two of these.
  return static_cast<uint16_t>(static_cast<uint8_t>(s[at]) | (static_cast<uint8_t>(s[at + 1]) << 8));
}

uint32_t le32(const std::string& s, size_t at) {
  return le16(s, at) | (static_cast<uint32_t>(le16(s, at + 2)) << 16);
}

}  // namespace

ArchiveLayout readLayout(const std::string& archive) {
  const std::string bytes = readFile(archive);
  // The end record must sit exactly 22 bytes before the end of the file, so an archive with a
  // comment is rejected here.
  if (bytes.size() < 22 || le32(bytes, bytes.size() - 22) != 0x06054B50)
    throw std::runtime_error("no end record at the end of " + archive);
  ArchiveLayout layout;
  const size_t end = bytes.size() - 22;
  // Offsets 10, 12 and 16 of the end record are the total entry count, the central directory size
  // and its offset.
  layout.endEntryCount = le16(bytes, end + 10);
  layout.centralSize = le32(bytes, end + 12);
  layout.centralOffset = le32(bytes, end + 16);
  size_t at = layout.centralOffset;
  for (int i = 0; i < layout.endEntryCount; ++i) {
    if (le32(bytes, at) != 0x02014B50)
      throw std::runtime_error("bad central header");
    CentralRecord record;
    record.versionMadeBy = le16(bytes, at + 4);
    record.versionNeeded = le16(bytes, at + 6);
    record.flags = le16(bytes, at + 8);
    record.method = le16(bytes, at + 10);
    record.crc = le32(bytes, at + 16);
    record.compressedSize = le32(bytes, at + 20);
    record.uncompressedSize = le32(bytes, at + 24);
    const uint16_t nameLength = le16(bytes, at + 28);
    record.extraLength = le16(bytes, at + 30);
    const uint16_t commentLength = le16(bytes, at + 32);
    record.internalAttributes = le16(bytes, at + 36);
    record.externalAttributes = le32(bytes, at + 38);
    record.localHeaderOffset = le32(bytes, at + 42);
    record.name = bytes.substr(at + 46, nameLength);
    layout.entries.push_back(record);
    // Each central header is 46 fixed bytes followed by the name, the extra field and the comment,
    // whose lengths give the next header's position.
    at += 46 + nameLength + record.extraLength + commentLength;
  }
  return layout;
}

}  // namespace brelune::test
