// In-memory archives for tests.
#include "ArchiveBuilder.h"

#include "Crc32.h"
#include "InflateTestSupport.h"
#include "LittleEndian.h"
#include "TEndCentral.h"
#include "TMemoryStream.h"
#include "TZipHeaderInfo.h"

#include <memory>

namespace brelune::zip::test {

// Each local header goes out just before its payload; the central headers follow in the same order
// and the end record closes the archive, so the header objects are kept until the central records
// are written from them.
std::string buildArchive(const std::vector<TestEntry>& entries, const std::string& comment) {
  TMemoryStream out;
  std::vector<std::unique_ptr<TZipHeaderInfo>> headers;
  for (const TestEntry& e : entries) {
    auto h = std::make_unique<TZipHeaderInfo>();
    // "d1/f3.txt" splits into directory "d1/" and name "f3.txt"; a folder "d1/" gives an empty
    // name, and a name without "/" an empty directory.
    const size_t slash = e.name.rfind('/');
    h->SetDirectory(slash == std::string::npos ? std::string() : e.name.substr(0, slash + 1));
    h->SetFileName(slash == std::string::npos ? e.name : e.name.substr(slash + 1));
    h->CompressionMethod = e.method;
    h->DosDateTime = e.dosDateTime;
    h->ExternalAttributes = e.externalAttributes;
    const std::string payload =
        e.useRawData ? e.rawData : (e.method == 8 ? rawDeflate(e.data, 6) : e.data);
    // The CRC is always taken over the uncompressed data, never the payload; wrongCrc xors in a
    // nonzero value so the stored CRC cannot match.
    h->CRC32 = Crc32Of(e.data.data(), e.data.size()) ^ (e.wrongCrc ? 0x1234u : 0u);
    h->CompressedSize = static_cast<int64_t>(payload.size());
    h->UncompressedSize = static_cast<int64_t>(e.data.size());
    // Applied after the real sizes, so only the written headers carry the claimed values.
    if (e.claimedCompressedSize >= 0) h->CompressedSize = e.claimedCompressedSize;
    if (e.claimedUncompressedSize >= 0) h->UncompressedSize = e.claimedUncompressedSize;
    h->WriteLocalHeader(out);
    out.WriteBuffer(payload.data(), payload.size());
    headers.push_back(std::move(h));
  }
  TEndCentral end;
  end.CentralOffset = out.Position();
  std::vector<size_t> centralOffsets;
  for (auto& h : headers) {
    centralOffsets.push_back(static_cast<size_t>(out.Position()));
    h->WriteCentralHeader(out);
  }
  end.CentralSize = static_cast<uint64_t>(out.Position() - end.CentralOffset);
  end.TotalEntries = end.EntriesThisDisk = headers.size();
  if (!comment.empty()) end.SetZipComment(comment);
  end.Write(out);
  std::string bytes = out.str();
  for (size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].versionMadeBy >= 0) {
      // A central header's 4-byte signature is followed by the 2-byte version made by, so the
      // patch goes at offset 4 of each recorded header.
      putLe16(reinterpret_cast<unsigned char*>(bytes.data() + centralOffsets[i] + 4),
              static_cast<uint16_t>(entries[i].versionMadeBy));
    }
  }
  return bytes;
}

size_t centralDirectoryOffset(const std::string& archive) {
  const auto* p = reinterpret_cast<const unsigned char*>(archive.data());
  // Reads the 32-bit offset at byte 16 of the 22-byte end record, which is the archive's last 22
  // bytes only when it has no comment.
  return getLe32(p + archive.size() - 22 + 16);
}

void configureRestore(TUnZipper& unzipper, const std::string& archive, const std::string& dest) {
  unzipper.SetZipName(archive);
  unzipper.SetDestDir(dest);
  unzipper.DoAll = true;
  unzipper.FilesList = {"*.*"};
  unzipper.RecreateDirs = true;
  unzipper.OverwriteMode = TUZOverwriteMode::Always;
}

}  // namespace brelune::zip::test
