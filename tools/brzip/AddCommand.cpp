// brzip a [-0 .. -9] ARCHIVE FOLDER: packs every file under FOLDER into
// ARCHIVE as the zip backup does (RootDir = FOLDER, relative paths, level 9
// unless an option says otherwise). An existing ARCHIVE is updated: entries
// whose file is not newer are kept as they are.
#include <algorithm>
#include <filesystem>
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

}  // namespace

int addToArchive(const Arguments& args) {
  int level = 9;
  Arguments operands;
  for (const std::string& arg : args) {
    if (arg.size() == 2 && arg[0] == '-' && arg[1] >= '0' && arg[1] <= '9')
      level = arg[1] - '0';
    else
      operands.push_back(arg);
  }
  if (operands.size() != 2) {
    reportError("usage: brzip a [-0 .. -9] ARCHIVE FOLDER");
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
