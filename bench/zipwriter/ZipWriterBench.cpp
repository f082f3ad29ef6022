// `brzip a -9` against `zip -r -9 -q` on the same folder, single-threaded:
// wall and processor time of each (best of a few runs, after one warm-up
// read of the folder), archive sizes, and the peak resident memory of each
// process.
//
// Usage: bench_zipwriter BRZIP FOLDER [RUNS]
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Wall and processor seconds, peak resident memory and exit status of one child run; a status of
// -1 means the child did not exit normally.
struct RunResult {
  double seconds = 0;
  double cpuSeconds = 0;  // user + system: steadier than wall time on a busy machine
  long peakKilobytes = 0;
  int status = -1;
};

// Runs argv in folder and measures it.
RunResult runTimed(const std::vector<std::string>& argv, const std::string& folder) {
  // The clock starts before fork and stops after wait4, so wall time includes process start-up.
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  // In the child, a failed chdir or exec ends it with 127 through _exit, which runs no exit
  // handlers of the copied parent; best() then reports that status.
  if (child == 0) {
    if (chdir(folder.c_str()) != 0)
      _exit(127);
    // execvp needs a null-ended array of char pointers; they point into argv's strings, which live
    // until the exec.
    std::vector<char*> args;
    for (const std::string& arg : argv)
      args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  // wait4 blocks for this child only and gives its own resource use: the user and system times and
  // ru_maxrss, in kilobytes on Linux.
  wait4(child, &status, 0, &usage);
  RunResult result;
  result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  result.peakKilobytes = usage.ru_maxrss;
  result.cpuSeconds = usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec +
                      usage.ru_stime.tv_usec / 1e6;
  // A child ended by a signal gets -1, which best() also treats as a failure.
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

// Removes the archive before each run, so every run writes a new archive instead of updating the
// last one; a non-zero status ends the benchmark. The run of least wall time is kept whole, its
// processor time and memory included.
RunResult best(const std::vector<std::string>& argv, const std::string& folder, const std::string& archive,
               int runs) {
  RunResult bestRun;
  for (int i = 0; i < runs; ++i) {
    fs::remove(archive);
    const RunResult run = runTimed(argv, folder);
    if (run.status != 0) {
      std::fprintf(stderr, "%s failed with status %d\n", argv[0].c_str(), run.status);
      std::exit(1);
    }
    if (i == 0 || run.seconds < bestRun.seconds)
      bestRun = run;
  }
  return bestRun;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s BRZIP FOLDER [RUNS]\n", argv[0]);
    return 2;
  }
  const std::string brzip = fs::absolute(argv[1]).string();
  const std::string folder = fs::absolute(argv[2]).string();
  // Two runs by default.
  const int runs = argc > 3 ? std::atoi(argv[3]) : 2;
  // The work folder is named by process id, so two benchmarks at once use different folders.
  const std::string work = fs::temp_directory_path() / ("bench_zipwriter." + std::to_string(getpid()));
  fs::create_directories(work);
  const std::string ours = work + "/brzip.zip";
  const std::string theirs = work + "/zip.zip";

  // Reading every file once first means neither contender pays for the first read from disk.
  runTimed({"sh", "-c", "find . -type f -exec cat {} + > /dev/null"}, folder);  // warm the page cache
  // brzip goes through sh only to send its output to /dev/null; $0, $1 and $2 are the brzip path,
  // archive and folder, and exec makes the shell become brzip, so the measured process is brzip
  // itself.
  const RunResult brzipRun = best({"sh", "-c", "exec \"$0\" a -9 \"$1\" \"$2\" > /dev/null", brzip, ours, folder},
                                  folder, ours, runs);
  // zip runs inside the folder and is given ".", so its entries are named relative to the folder.
  const RunResult zipRun = best({"zip", "-r", "-9", "-q", theirs, "."}, folder, theirs, runs);

  uintmax_t input = 0;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file())
      input += entry.file_size();
  const uintmax_t ourSize = fs::file_size(ours);
  const uintmax_t zipSize = fs::file_size(theirs);
  std::printf("folder: %s (%.1f MB)\n", folder.c_str(), input / 1e6);
  std::printf("  brzip a -9   %7.2f s (cpu %6.2f s)  %12ju bytes (%.4f)  peak RSS %6.1f MB\n", brzipRun.seconds,
              brzipRun.cpuSeconds, ourSize, double(ourSize) / input, brzipRun.peakKilobytes / 1024.0);
  std::printf("  zip -r -9 -q %7.2f s (cpu %6.2f s)  %12ju bytes (%.4f)  peak RSS %6.1f MB\n", zipRun.seconds,
              zipRun.cpuSeconds, zipSize, double(zipSize) / input, zipRun.peakKilobytes / 1024.0);
  // Ratios below 1 favour brzip.
  std::printf("  brzip/zip: time %.3f, cpu time %.3f, size %.4f\n", brzipRun.seconds / zipRun.seconds,
              brzipRun.cpuSeconds / zipRun.cpuSeconds, double(ourSize) / zipSize);
  fs::remove_all(work);
  return 0;
}
