// Reading ahead during an extraction. A worker thread reads the next
// entries' data from the archive, decodes it into memory and keeps what the
// decoder handed over, piece by piece, with how the decoding ended; the
// calling thread takes each result in entry order and replays it into the
// entry's file, so events, file-system decisions and writes stay on the
// calling thread in one-thread order. At most a fixed number of bytes and
// entries are held ahead; an entry larger than that, or of another method,
// is not read ahead (the calling thread decodes it itself). Destroying the
// reader stops the worker and drops whatever it read ahead.
#pragma once

#include "TInflater.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace brelune::zip {

// Where an entry's data starts, from its local header (kLocalHeaderFixedSize
// bytes at headerOffset): -1 when the header, its name, its extra field and
// compressedSize bytes of data would run past limit (overlapping entries).
int64_t EntryDataOffset(const unsigned char* header, int64_t headerOffset, int64_t compressedSize,
                        int64_t limit);

// Reads of the archive at a position through a block of its own: the many
// small entries of an archive cost one system call per block, not per entry.
class ArchiveBlocks {
 public:
  void SetHandle(int handle) { m_handle = handle; }
  // Copies size bytes at offset; false when the file ends before them.
  bool Read(unsigned char* out, size_t size, int64_t offset);

 private:
  bool readAt(unsigned char* out, size_t size, int64_t offset, size_t& got);

  static constexpr size_t kBlockSize = 256 * 1024;
  int m_handle = -1;
  std::vector<unsigned char> m_block = std::vector<unsigned char>(kBlockSize);
  int64_t m_blockStart = 0;
  size_t m_blockSize = 0;
};

struct ReadAheadJob {
  int index;  // in the extraction's order
  int64_t headerOffset;
  int64_t limit;  // where the entry's data must end
  int64_t compressedSize;
  int64_t uncompressedSize;
  uint16_t method;
};

// An entry decoded ahead: the pieces exactly as the decoder handed them to
// its sink (each at most kInflatePieceSize), then how the decoding ended.
struct ReadAheadResult {
  ReadAheadJob job;
  int64_t dataOffset = -1;
  std::vector<unsigned char> bytes;
  std::vector<uint32_t> pieceSizes;
  bool completed = false;           // the decoder ran to the end of the data
  std::exception_ptr failure;       // what left the decoder, after the pieces
  int64_t reserved = 0;             // bytes of the window it holds
};

class ExtractReadAhead {
 public:
  // Bytes of decoded data held ahead at most; a larger entry is not read ahead.
  static constexpr int64_t kWindowBytes = 24 << 20;
  static constexpr int64_t kLargestEntry = 8 << 20;
  static constexpr size_t kWindowEntries = 4096;
  // What the worker decodes between two looks at the shared state.
  static constexpr size_t kBatchEntries = 64;
  static constexpr int64_t kBatchBytes = 1 << 20;

  // Whether an entry of this method and declared size is read ahead.
  static bool Eligible(uint16_t method, int64_t uncompressedSize);

  // Starts the worker on jobs (in increasing index order), reading the
  // archive through its own duplicate of archiveHandle.
  ExtractReadAhead(int archiveHandle, std::vector<ReadAheadJob> jobs);
  ~ExtractReadAhead();
  ExtractReadAhead(const ExtractReadAhead&) = delete;
  ExtractReadAhead& operator=(const ExtractReadAhead&) = delete;

  // The result for the entry of this index, waiting for it if needed; null
  // when the entry was not read ahead. Results of lower indexes not taken
  // are dropped: indexes must be asked in increasing order.
  std::unique_ptr<ReadAheadResult> Take(int index);

 private:
  void work();
  std::unique_ptr<ReadAheadResult> decode(const ReadAheadJob& job);
  void dropBefore(size_t position);
  // Whether the worker, at position, has room for a whole batch (under the lock).
  bool roomForBatch(size_t position) const;
  void wakeWorkerIfRoom();
  void publish(size_t first, std::vector<std::unique_ptr<ReadAheadResult>>& done);

  static constexpr size_t kNoPosition = ~size_t{0};

  int m_handle = -1;
  ArchiveBlocks m_archive;
  std::vector<ReadAheadJob> m_jobs;
  TInflater m_inflater;

  std::mutex m_mutex;
  std::condition_variable m_changed;
  std::vector<std::unique_ptr<ReadAheadResult>> m_results;
  size_t m_taken = 0;      // jobs before this are no longer wanted
  size_t m_finished = 0;   // jobs before this are done by the worker
  int64_t m_bytesHeld = 0;
  bool m_stop = false;
  bool m_workerWaiting = false;
  bool m_mainWaiting = false;
  // The job the calling thread waits for (kNoPosition: none); the worker
  // looks at it after each entry without the lock.
  std::atomic<size_t> m_wanted{kNoPosition};
  std::thread m_worker;
};

}  // namespace brelune::zip
