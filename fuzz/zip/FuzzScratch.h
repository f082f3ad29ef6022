// A private scratch folder per fuzzing process, under TMPDIR, and the checks
// the zip targets make on it after each input.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

namespace brelune::zip::fuzz {

inline const std::filesystem::path& scratchFolder(std::string_view target) {
  static const std::filesystem::path folder = [target] {
    const char* tmp = std::getenv("TMPDIR");
    std::filesystem::path path = std::filesystem::path(tmp ? tmp : "/tmp") /
                                 ("fuzz_" + std::string(target) + "_" + std::to_string(getpid()));
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
    return path;
  }();
  return folder;
}

inline void writeBytes(const std::filesystem::path& path, const uint8_t* data, size_t size) {
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                 static_cast<std::streamsize>(size));
}

inline std::string readBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Stops the fuzzer (a finding) when the scratch folder holds anything but
// the names allowed, or anything of a temporary name.
inline void checkOnly(const std::filesystem::path& folder, std::initializer_list<std::string_view> allowed) {
  for (const auto& item : std::filesystem::directory_iterator(folder)) {
    const std::string name = item.path().filename().string();
    bool known = false;
    for (std::string_view a : allowed) known = known || name == a;
    if (!known) __builtin_trap();
  }
}

}  // namespace brelune::zip::fuzz
