// The zip writer's worker threads. The calling thread queues the files to
// pack in archive order; the workers open them, read them and deflate them
// into memory, a large file in fixed-size chunks deflated side by side; the
// calling thread takes the chunks of the first queued file, in order, and
// writes them itself.
//
// Each chunk but a file's first is primed with the last 32 KiB of the chunk
// before it, and each but the last ends on a byte boundary, so the chunks
// joined in order are one deflate stream. The cuts fall every ChunkSize
// bytes whatever the number of threads: one worker or many give the same
// bytes. A file of one chunk is deflated as a whole stream, and handed over
// as it is when deflate would not shrink it (a stored entry).
//
// Memory is bounded: the chunks that workers hold and the calling thread
// has not taken are at most window() in number and at most a few ChunkSize
// in input bytes (their deflated forms are no larger), taken in archive
// order; the very chunk the calling thread waits for may always be worked
// on. Many small files fit in that window at once, so a worker is rarely
// kept waiting behind a large chunk at the head of the line. The chunks
// of a file are read one after the other (each needs the end of the one
// before), and deflated at the same time. What the workers hold of a file
// that is released before all of it was taken is dropped, and a deflate
// under way for it stops at its next read of input.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "PackedFile.h"

namespace brelune::zip {

class Deflater;

enum class PackMethod { Deflate, Store };

// One chunk of a file, as the calling thread takes it.
struct PackedChunk {
  // Deflate data, or the file's bytes for a stored file (and for a file of
  // one chunk that deflate would not shrink).
  std::vector<uint8_t> data;
  uint64_t inputSize = 0;
  // The CRC-32 register over the file's bytes up to the end of this chunk.
  uint32_t crcRegister = 0;
  // The file's data ends with this chunk (its planned end, or the end of
  // the file when it turned out shorter than when it was opened).
  bool last = false;
  // A file of one chunk that deflate would not shrink: data is its bytes.
  bool stored = false;
  // The first deflate block's literals looked like text.
  bool looksLikeText = true;
};

class DeflatePipeline {
 public:
  // Large enough that the cuts cost next to nothing in size (a new block
  // and a 5-byte flush each: on a 190 MB tree of mixed files, 256 KiB
  // chunks give 0.004 % more than one run per file, 512 KiB 0.001 %),
  // small enough to share a file of a megabyte or two between the cores
  // and to keep the memory in flight small.
  static constexpr size_t kChunkSize = 512 * 1024;

  // More would only hold more memory in flight.
  static constexpr int kMaxThreads = 64;

  struct Settings {
    int threads = 1;  // 1 .. kMaxThreads
    int level = 9;
    size_t chunkSize = kChunkSize;  // at least 64 KiB
  };

  DeflatePipeline(const Settings& settings, PackedFileOpener opener);
  // Drops whatever the workers hold, stops them and waits for them.
  ~DeflatePipeline();
  DeflatePipeline(const DeflatePipeline&) = delete;
  DeflatePipeline& operator=(const DeflatePipeline&) = delete;

  // Chunks in flight at most.
  int window() const { return m_window; }

  // Queues a file after the ones queued before.
  void enqueue(const std::string& path, PackMethod method);
  // Files queued and not yet released.
  size_t queuedCount() const;
  // Off, workers touch no file but the first, and that one only once the
  // calling thread asks for its chunks: after a file was skipped, the next
  // ones are likely skipped too (an abandon), and are then not read at all.
  void setReadAhead(bool readAhead);

  // The first queued file, opened here if no worker has opened it yet (or
  // has tried); nullptr when it could not be opened. While waiting for a
  // worker that is opening it, idle() is called every few milliseconds.
  PackedFile* openFirst(const std::function<void()>& idle);
  // Tries once more to open the first file, after openFirst failed.
  PackedFile* reopenFirst();
  // The first file's next chunk (openFirst must have succeeded, and the
  // chunk taken before must not have been the last). Waits for it, calling
  // idle() every few milliseconds; a failure of the worker is thrown here.
  PackedChunk takeChunk(const std::function<void()>& idle);
  // Done with the first file, whether all of it was taken or none.
  void releaseFirst();

 private:
  struct Job;
  struct Task;

  void stop();
  void work();
  bool claimTask(Task& task);
  void runTask(Task& task, std::unique_ptr<Deflater>& deflater);
  uint64_t chunkBytes(const Job& job, uint64_t chunk) const;
  void deliver(const Task& task, PackedChunk result, std::exception_ptr error);
  std::unique_ptr<PackedFile> openFile(const std::string& path) const;
  void setOpened(Job& job, std::unique_ptr<PackedFile> file);
  void waitIdle(std::unique_lock<std::mutex>& lock, const std::function<void()>& idle);

  const Settings m_settings;
  const PackedFileOpener m_opener;
  const int m_window;
  const uint64_t m_byteWindow;  // input bytes in flight at most

  mutable std::mutex m_mutex;
  std::condition_variable m_workAvailable;  // workers wait here
  std::condition_variable m_resultReady;    // the calling thread waits here
  std::deque<std::shared_ptr<Job>> m_jobs;
  int m_inFlight = 0;  // chunks claimed by workers and not yet taken or dropped
  uint64_t m_bytesInFlight = 0;  // their input bytes
  bool m_readAhead = true;
  bool m_firstWanted = false;  // the calling thread asked for the first file's chunks
  bool m_stop = false;
  std::vector<std::thread> m_workers;
};

}  // namespace brelune::zip
