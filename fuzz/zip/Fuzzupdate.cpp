// Fuzz target: updating an archive. Each input (seeded with valid archives,
// so mutations stay close to real ones) is taken as an existing archive and
// a small file is added to it. A failed update must leave the archive
// exactly as it was and no temporary file; a successful one must give an
// archive the reader loads.
#include "FuzzScratch.h"
#include "TUnZipper.h"
#include "TZipper.h"
#include "ZipExceptions.h"

namespace fs = std::filesystem;
using namespace brelune::zip;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fs::path& base = fuzz::scratchFolder("update");
  const fs::path archive = base / "archive.zip";
  const fs::path added = base / "added.txt";
  fuzz::writeBytes(archive, data, size);
  static const uint8_t kAdded[] = "a file added by the fuzzer\n";
  fuzz::writeBytes(added, kAdded, sizeof kAdded - 1);

  bool updated = false;
  {
    TZipper zipper;
    zipper.SetZipName(archive.string());
    zipper.SetStorePaths(false);
    zipper.IncompleteZipMode = TIncompleteZipMode::izAssumeBad;
    zipper.FilesList = {added.string()};
    try {
      zipper.Zip();
      updated = true;
    } catch (const EZipError&) {
    }
  }
  fuzz::checkOnly(base, {"archive.zip", "added.txt"});
  if (!updated) {
    const std::string after = fuzz::readBytes(archive);
    if (after.size() != size || (size != 0 && after.compare(0, size, reinterpret_cast<const char*>(data), size) != 0)) {
      __builtin_trap();  // a failed update changed the archive
    }
  } else {
    TUnZipper reader;
    reader.SetZipName(archive.string());
    try {
      reader.Count();
    } catch (const EZipError&) {
      __builtin_trap();  // the update wrote an archive that does not load
    }
    try {
      reader.TestArchive();  // kept entries may be damaged as they were
    } catch (const EZipError&) {
    }
  }
  fs::remove(archive);
  fs::remove(added);
  return 0;
}
