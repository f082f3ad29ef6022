// Fuzz target: the archive reader and extractor. Each input is written to a
// file and read as an archive (assumed damaged when it has no end record,
// so recovery runs too); every entry is listed and tested, then everything
// is extracted into a private folder. Anything written outside that folder,
// a temporary file left behind or a link made stops the fuzzer.
#include "FuzzScratch.h"
#include "TUnZipper.h"
#include "TemporaryNames.h"
#include "ZipExceptions.h"

namespace fs = std::filesystem;
using namespace brelune::zip;

namespace {

// Everything under dest must be a plain file or folder of a final name.
void checkExtracted(const fs::path& dest) {
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(dest, ec); !ec && it != fs::end(it); it.increment(ec)) {
    const fs::file_status st = it->symlink_status();
    const std::string name = it->path().filename().string();
    if (fs::is_symlink(st) || name.rfind(kTemporaryNamePrefix, 0) == 0) __builtin_trap();
    if (!fs::is_regular_file(st) && !fs::is_directory(st)) __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fs::path& base = fuzz::scratchFolder("unzip");
  const fs::path archive = base / "archive.zip";
  const fs::path dest = base / "dest";
  fs::remove_all(dest);
  fuzz::writeBytes(archive, data, size);
  {
    TUnZipper unzipper;
    unzipper.SetZipName(archive.string());
    unzipper.IncompleteZipMode = TIncompleteZipMode::izAssumeBad;
    unzipper.SetSortMode(TZipSortMode::ByName);
    try {
      const int count = unzipper.Count();
      for (int i = 0; i < count; ++i) (void)unzipper.Entry(i).FullName();
      (void)unzipper.ZipComment();
      unzipper.TestArchive();
    } catch (const EZipError&) {
    }
    unzipper.SetDestDir(dest.string());
    unzipper.DoAll = true;
    unzipper.FilesList = {"*.*"};
    unzipper.RecreateDirs = true;
    unzipper.OverwriteMode = TUZOverwriteMode::Always;
    try {
      unzipper.UnZip();
    } catch (const EZipError&) {
    }
  }
  fuzz::checkOnly(base, {"archive.zip", "dest"});
  if (fs::exists(dest)) checkExtracted(dest);
  // libFuzzer ends without running exit handlers: leave no scratch file behind.
  fs::remove_all(dest);
  fs::remove(archive);
  return 0;
}
