// Temporary files made under a random name, exclusively.
#include "TemporaryNames.h"

#include "ZipExceptions.h"

#include <cerrno>
#include <random>

namespace brelune::zip {

namespace {

// Up to 100 names are tried; after that the call gives up and returns "", with errno as the last
// failed make left it.
constexpr int kNameAttempts = 100;

// Builds ten characters, each drawn from the 36 letters and digits, with a generator seeded once
// per thread.
std::string randomLetters() {
  static thread_local std::mt19937 generator{std::random_device{}()};
  static constexpr char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::string text(10, ' ');
  // sizeof letters - 1 is 36, so the terminating NUL is never picked.
  for (char& c : text) c = letters[generator() % (sizeof letters - 1)];
  return text;
}

}  // namespace

std::string MakeUnderTemporaryName(const std::string& folder,
                                   const std::function<bool(const std::string&)>& make) {
  // A folder "tmp" becomes "tmp/" followed by the prefix, and "tmp/" is kept as is; an empty
  // folder gives a bare prefix, relative to the working directory.
  const std::string base =
      (folder.empty() || folder.back() == '/' ? folder : folder + "/") + std::string(kTemporaryNamePrefix);
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    std::string path = base + randomLetters();
    if (make(path)) return path;
    // Only a name clash earns another name; any other failure ends the search at once.
    if (errno != EEXIST) return {};
  }
  return {};
}

std::unique_ptr<TZipFileStream> CreateTemporaryFile(const std::string& folder, bool flushOnClose) {
  std::unique_ptr<TZipFileStream> file;
  std::string tried;
  const std::string path = MakeUnderTemporaryName(folder, [&](const std::string& candidate) {
    // Keeps the last candidate so that the error thrown below can name a path.
    tried = candidate;
    try {
      file = std::make_unique<TZipFileStream>(candidate, FileOpenMode::CreateNewFile, flushOnClose);
      return true;
    } catch (const EFOpenError&) {
      return false;
    }
  });
  // tried holds the last name attempted, so the message names a real path.
  if (path.empty()) throw EFOpenError(tried);
  return file;
}

}  // namespace brelune::zip
