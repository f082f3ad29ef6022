// brzip l ARCHIVE: one line per entry with sizes, method, date, time and CRC-32.
#include "CommandOutcome.h"
#include "Commands.h"
#include "DosDateTime.h"
#include "ReportingEvents.h"
#include "TUnZipper.h"
#include "ZipExceptions.h"

#include <cstdio>

namespace brelune::brzip {

using namespace zip;

namespace {

// 0 and 8 are the ZIP stored and deflate method codes. Any other value shows its number, so 12
// prints as "Method12".
std::string methodName(uint16_t method) {
  switch (method) {
    case 0: return "Stored";
    case 8: return "Deflated";
    default: return "Method" + std::to_string(method);
  }
}

// Totals of sizes up to 2^63 each over up to 2^64 entries need more than 64 bits.
using Total = unsigned __int128;

// Prepends value mod 10 each round, since printf has no 128-bit conversion. The do-while makes 0
// print as "0".
std::string totalText(Total value) {
  std::string digits;
  do {
    digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(value % 10)));
    value /= 10;
  } while (value != 0);
  return digits;
}

}  // namespace

int listArchive(const Arguments& args) {
  if (args.size() != 1) {
    reportError("usage: brzip l ARCHIVE");
    return kExitUnreadable;
  }
  return runReportingErrors([&] {
    TUnZipper unzipper;
    unzipper.SetZipName(args[0]);
    const TSortedZip& entries = unzipper.Entries();  // loaded once for the whole listing
    std::printf("%12s  %-9s %12s  %-10s %-8s  %-8s  %s\n", "Length", "Method", "Size", "Date",
                "Time", "CRC-32", "Name");
    Total totalLength = 0;
    Total totalSize = 0;
    for (const TZipHeaderInfo* entry : entries) {
      const TZipHeaderInfo& e = *entry;
      // The DOS value packs years since 1980 in bits 25-31, month 21-24, day 16-20, hour 11-15,
      // minute 5-10 and seconds divided by two in bits 0-4. A seconds field of 29 therefore prints
      // as 58.
      const uint32_t t = SanitizeDosDateTime(e.DosDateTime);
      std::printf("%12lld  %-9s %12lld  %04u-%02u-%02u %02u:%02u:%02u  %08x  %s\n",
                  static_cast<long long>(e.UncompressedSize), methodName(e.CompressionMethod).c_str(),
                  static_cast<long long>(e.CompressedSize), 1980 + (t >> 25), (t >> 21) & 0xF,
                  (t >> 16) & 0x1F, (t >> 11) & 0x1F, (t >> 5) & 0x3F, (t & 0x1F) * 2, e.CRC32,
                  e.FullName().c_str());
      // Each size is converted to 64-bit unsigned before it is added to the 128-bit total.
      totalLength += static_cast<uint64_t>(e.UncompressedSize);
      totalSize += static_cast<uint64_t>(e.CompressedSize);
    }
    std::printf("%12s  %-9s %12s  %d entries\n", totalText(totalLength).c_str(), "",
                totalText(totalSize).c_str(), entries.Count());
    return kExitOk;
  });
}

}  // namespace brelune::brzip
