// Temporary files made under a random name, exclusively.
#include "TemporaryNames.h"

#include "ZipExceptions.h"

#include <cerrno>
#include <random>

namespace brelune::zip {

namespace {

constexpr int kNameAttempts = 100;

std::string randomLetters() {
  static thread_local std::mt19937 generator{std::random_device{}()};
  static constexpr char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::string text(10, ' ');
  for (char& c : text) c = letters[generator() % (sizeof letters - 1)];
  return text;
}

}  // namespace

std::unique_ptr<TZipFileStream> CreateTemporaryFile(const std::string& folder, bool flushOnClose) {
  const std::string base =
      (folder.empty() || folder.back() == '/' ? folder : folder + "/") + std::string(kTemporaryNamePrefix);
  std::string path;
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    path = base + randomLetters();
    try {
      return std::make_unique<TZipFileStream>(path, FileOpenMode::CreateNewFile, flushOnClose);
    } catch (const EFOpenError&) {
      if (errno != EEXIST) throw;
    }
  }
  throw EFOpenError(path);
}

}  // namespace brelune::zip
