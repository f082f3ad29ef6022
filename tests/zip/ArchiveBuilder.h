// Builds small archives in memory for the reader's tests, with our record
// writers and zlib's deflate, including deliberately damaged ones.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "TUnZipper.h"

namespace brelune::zip::test {

struct TestEntry {
  TestEntry(std::string entryName, std::string entryData, uint16_t entryMethod)
      : name(std::move(entryName)), data(std::move(entryData)), method(entryMethod) {}

  std::string name;  // stored path, "/" between folders; ending in "/" for a folder
  std::string data;
  uint16_t method = 8;
  uint32_t dosDateTime = 0x5A8C6E2B;  // 2025-04-12 13:49:22
  uint32_t externalAttributes = 0x20;
  // When set, stored instead of the deflated or stored data.
  std::string rawData;
  bool useRawData = false;
  bool wrongCrc = false;
  // When not negative, written in place of the real sizes (ZIP64 fields
  // follow when they pass 32 bits).
  int64_t claimedCompressedSize = -1;
  int64_t claimedUncompressedSize = -1;
  // When not negative, the central header's "version made by" (the host in
  // its high byte), whatever the name would give.
  int versionMadeBy = -1;
};

std::string buildArchive(const std::vector<TestEntry>& entries, const std::string& comment = {});

// Offset of the first central header in an archive built above.
size_t centralDirectoryOffset(const std::string& archive);

// Sets an extractor up as a restore does: everything, folders recreated,
// files replaced.
void configureRestore(TUnZipper& unzipper, const std::string& archive, const std::string& dest);

}  // namespace brelune::zip::test
