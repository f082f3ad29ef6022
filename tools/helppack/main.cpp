// helppack FOLDER ARCHIVE [SHARED...]: packs every file under FOLDER (names
// relative to it, in sorted order so that two builds give the same archive)
// and each SHARED file at the top of the archive (the style sheet both
// languages use) into ARCHIVE, replacing it. The archive is written under a temporary name and
// renamed at the end, so a failed run leaves no half-written help file.
#include "TZipper.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: helppack FOLDER ARCHIVE [SHARED...]\n";
    return 2;
  }
  const fs::path folder = fs::absolute(argv[1]);
  const fs::path archive = fs::absolute(argv[2]);
  const fs::path partial = archive.string() + ".partial";
  try {
    std::vector<std::string> files;
    for (const auto& item : fs::recursive_directory_iterator(folder)) {
      if (item.is_regular_file()) files.push_back(item.path().string());
    }
    std::vector<std::string> shared(argv + 3, argv + argc);
    if (files.empty()) {
      std::cerr << "helppack: no file in " << folder << "\n";
      return 1;
    }
    std::sort(files.begin(), files.end());
    fs::create_directories(archive.parent_path());
    fs::remove(partial);
    brelune::zip::TZipper zipper;
    zipper.SetPackLevel(9);
    zipper.SetZipName(partial.string());
    zipper.SetRootDir(folder.string() + "/");
    zipper.SetRelativePaths(true);
    zipper.FilesList = files;
    zipper.ShowMessage = [](const brelune::zip::ZipMessage& message) {
      std::cerr << "helppack: " << message.text << "\n";
      return false;
    };
    const size_t expected = files.size() + shared.size();
    int written = zipper.Zip();
    for (const std::string& file : shared) {
      // Stored under its own name: a second pass adds it to the archive.
      zipper.SetRootDir(fs::absolute(file).parent_path().string() + "/");
      zipper.FilesList = {fs::absolute(file).string()};
      written += zipper.Zip();
    }
    if (written != static_cast<int>(expected)) {
      std::cerr << "helppack: " << written << " of " << expected << " files packed\n";
      fs::remove(partial);
      return 1;
    }
    fs::rename(partial, archive);
  } catch (const std::exception& error) {
    std::cerr << "helppack: " << error.what() << "\n";
    fs::remove(partial);
    return 1;
  }
  return 0;
}
