// brzip a [-0 .. -9] [-T N] ARCHIVE FOLDER: packs every file under FOLDER
// into ARCHIVE as the zip backup does (RootDir = FOLDER, relative paths,
// level 9 unless an option says otherwise). An existing ARCHIVE is updated:
// entries whose file is not newer are kept as they are. -T N (--threads=N)
// deflates on N worker threads, 0 (the default) one per core; the archive
// is the same whatever N.
#include <algorithm>
#include <charconv>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>

#include "CommandOutcome.h"
#include "Commands.h"
#include "ReportingEvents.h"
#include "TZipper.h"

namespace brelune::brzip {

using namespace zip;
namespace fs = std::filesystem;

namespace {

// Every file under folder, in name order; links to folders are not followed.
std::vector<std::string> filesUnder(const std::string& folder) {
  std::vector<std::string> files;
  std::error_code error;
  for (fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, error), end;
       !error && it != end; it.increment(error)) {
    std::error_code statusError;
    if (it->is_regular_file(statusError))
      files.push_back(it->path().string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

// A thread count: digits only, at most 1024.
std::optional<int> threadCountOf(std::string_view text) {
  int count = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || count < 0 || count > 1024)
    return std::nullopt;
  return count;
}

}  // namespace

int addToArchive(const Arguments& args) {
  constexpr const char* kUsage = "usage: brzip a [-0 .. -9] [-T N | --threads=N] ARCHIVE FOLDER";
  int level = 9;
  int threads = 0;
  Arguments operands;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    std::optional<std::string_view> count;
    if (arg.size() == 2 && arg[0] == '-' && arg[1] >= '0' && arg[1] <= '9') {
      level = arg[1] - '0';
      continue;
    }
    if (arg == "-T" || arg == "--threads") {
      count = i + 1 < args.size() ? std::string_view(args[++i]) : std::string_view();
    } else if (arg.starts_with("--threads=")) {
      count = arg.substr(10);
    } else if (arg.starts_with("-T")) {
      count = arg.substr(2);
    } else {
      operands.push_back(args[i]);
      continue;
    }
    const std::optional<int> parsed = threadCountOf(*count);
    if (!parsed) {
      reportError(std::string(kUsage) + " (N: a thread count, 0 for one per core)");
      return kExitUnreadable;
    }
    threads = *parsed;
  }
  if (operands.size() != 2) {
    reportError(kUsage);
    return kExitUnreadable;
  }
  std::error_code error;
  if (!fs::is_directory(operands[1], error)) {
    reportError(operands[1] + ": no such folder");
    return kExitUnreadable;
  }
  std::string folder = fs::absolute(operands[1]).lexically_normal().string();
  if (folder.back() != '/')
    folder += '/';

  return runReportingErrors([&] {
    TZipper zipper;
    zipper.SetPackLevel(level);
    zipper.Threads = threads;
    zipper.SetZipName(operands[0]);
    zipper.FilesList = filesUnder(folder);
    // An archive inside the folder is not packed into itself.
    std::erase(zipper.FilesList, fs::absolute(operands[0]).lexically_normal().string());
    zipper.SetRootDir(folder);
    zipper.SetRelativePaths(true);
    ReportingEvents events(zipper);
    const int added = zipper.Zip();
    return reportCounts(added, "files added", events.failures(), "not added");
  });
}

}  // namespace brelune::brzip
