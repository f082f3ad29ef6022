// The extraction's read-ahead worker.
#include "ExtractReadAhead.h"

#include "LittleEndian.h"
#include "ZipExceptions.h"
#include "ZipRecords.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <system_error>

namespace brelune::zip {

bool ArchiveBlocks::readAt(unsigned char* out, size_t size, int64_t offset, size_t& got) {
  got = 0;
  while (got < size) {
    const ssize_t r = ::pread(m_handle, out + got, size - got, offset + static_cast<int64_t>(got));
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) return false;
    if (r == 0) break;
    got += static_cast<size_t>(r);
  }
  return true;
}

bool ArchiveBlocks::Read(unsigned char* out, size_t size, int64_t offset) {
  while (size != 0) {
    if (offset >= m_blockStart && offset < m_blockStart + static_cast<int64_t>(m_blockSize)) {
      const size_t n = std::min(size, static_cast<size_t>(m_blockStart + static_cast<int64_t>(m_blockSize) - offset));
      std::memcpy(out, m_block.data() + (offset - m_blockStart), n);
      out += n;
      size -= n;
      offset += static_cast<int64_t>(n);
      continue;
    }
    size_t got = 0;
    if (size >= m_block.size()) return readAt(out, size, offset, got) && got == size;
    if (!readAt(m_block.data(), m_block.size(), offset, got) || got == 0) return false;
    m_blockStart = offset;
    m_blockSize = got;
  }
  return true;
}

namespace {

// Reads an entry's compressed data in pieces of at most kInflatePieceSize,
// never past its size; a piece cut short is fatal, as for the calling
// thread's own reads.
class PositionedSource : public InflateSource {
 public:
  PositionedSource(ArchiveBlocks& archive, int64_t offset, int64_t size)
      : m_archive(archive), m_offset(offset), m_left(size) {}
  size_t readCompressed(unsigned char* buffer, size_t capacity) override {
    if (m_left <= 0) return 0;
    const size_t n = static_cast<size_t>(
        std::min<int64_t>({static_cast<int64_t>(capacity), int64_t{kInflatePieceSize}, m_left}));
    if (!m_archive.Read(buffer, n, m_offset)) throw EFatalUnzipError();
    m_offset += static_cast<int64_t>(n);
    m_left -= static_cast<int64_t>(n);
    return n;
  }

 private:
  ArchiveBlocks& m_archive;
  int64_t m_offset;
  int64_t m_left;
};

// Keeps the decoded pieces; more than the declared size is refused as the
// calling thread's sink refuses it.
class MemorySink : public InflateSink {
 public:
  MemorySink(ReadAheadResult& result, int64_t limit) : m_result(result), m_limit(limit) {}
  void writeDecoded(const unsigned char* data, size_t size) override {
    if (static_cast<int64_t>(m_result.bytes.size() + size) > m_limit) throw EBiggerThanUncompressed();
    m_result.bytes.insert(m_result.bytes.end(), data, data + size);
    m_result.pieceSizes.push_back(static_cast<uint32_t>(size));
  }

 private:
  ReadAheadResult& m_result;
  int64_t m_limit;
};

}  // namespace

int64_t EntryDataOffset(const unsigned char* header, int64_t headerOffset, int64_t compressedSize,
                        int64_t limit) {
  // Every term is below 2^63 and the sum is compared piece by piece, so a
  // hostile size cannot overflow.
  const int64_t headerSize = kLocalHeaderFixedSize + getLe16(header + 26) + getLe16(header + 28);
  if (headerOffset > limit || headerSize > limit - headerOffset ||
      compressedSize > limit - headerOffset - headerSize) {
    return -1;
  }
  return headerOffset + headerSize;
}

bool ExtractReadAhead::Eligible(uint16_t method, int64_t uncompressedSize) {
  return (method == kMethodStored || method == kMethodDeflated) && uncompressedSize >= 0 &&
         uncompressedSize <= kLargestEntry;
}

ExtractReadAhead::ExtractReadAhead(int archiveHandle, std::vector<ReadAheadJob> jobs)
    : m_jobs(std::move(jobs)) {
  m_results.resize(m_jobs.size());
  // A handle of its own: the calling thread may close or reopen the archive
  // (an event handler that reloads the directory) while the worker reads.
  m_handle = ::fcntl(archiveHandle, F_DUPFD_CLOEXEC, 0);
  m_archive.SetHandle(m_handle);
  if (m_handle < 0 || m_jobs.empty()) {
    m_finished = m_jobs.size();
    return;
  }
  try {
    m_worker = std::thread([this] { work(); });
  } catch (const std::system_error&) {
    // No thread to spare: every entry is decoded by the calling thread.
    m_finished = m_jobs.size();
  }
}

ExtractReadAhead::~ExtractReadAhead() {
  {
    const std::lock_guard lock(m_mutex);
    m_stop = true;
  }
  m_changed.notify_all();
  if (m_worker.joinable()) m_worker.join();
  if (m_handle >= 0) ::close(m_handle);
}

// The worker takes the lock once per batch of entries, not once per entry:
// for an archive of many small files, two threads meeting on one lock for
// every entry would cost more system calls than they save.
void ExtractReadAhead::work() {
  size_t position = 0;
  std::vector<std::unique_ptr<ReadAheadResult>> done;
  while (position < m_jobs.size()) {
    size_t batchEnd = position;
    {
      std::unique_lock lock(m_mutex);
      for (;;) {
        if (m_stop) return;
        position = std::max(position, m_taken);
        int64_t held = m_bytesHeld;
        batchEnd = position;
        while (batchEnd < m_jobs.size() && batchEnd - position < kBatchEntries &&
               batchEnd - m_taken < kWindowEntries &&
               (held == 0 || held + m_jobs[batchEnd].uncompressedSize <= kWindowBytes)) {
          held += m_jobs[batchEnd].uncompressedSize;
          ++batchEnd;
          if (held - m_bytesHeld >= kBatchBytes) break;
        }
        if (position == m_jobs.size()) {
          m_finished = position;
          m_changed.notify_all();
          return;
        }
        if (batchEnd > position) {
          m_bytesHeld = held;
          m_finished = position;
          break;
        }
        // Wait for room for a whole batch, not for one entry: waking for
        // every entry the calling thread takes would cost two system calls
        // per entry.
        m_workerWaiting = true;
        m_changed.wait(lock, [&] { return m_stop || roomForBatch(std::max(position, m_taken)); });
        m_workerWaiting = false;
      }
    }
    done.clear();
    for (; position < batchEnd; ++position) {
      done.push_back(decode(m_jobs[position]));
      done.back()->reserved = m_jobs[position].uncompressedSize;
      // The calling thread waits for this one: hand over what is done now.
      if (m_wanted.load(std::memory_order_acquire) <= position || position + 1 == batchEnd) {
        publish(position + 1 - done.size(), done);
        done.clear();
      }
    }
  }
}

void ExtractReadAhead::publish(size_t first, std::vector<std::unique_ptr<ReadAheadResult>>& done) {
  {
    const std::lock_guard lock(m_mutex);
    for (size_t k = 0; k < done.size(); ++k) {
      const size_t position = first + k;
      if (position < m_taken) {
        m_bytesHeld -= done[k]->reserved;
      } else {
        m_results[position] = std::move(done[k]);
      }
    }
    m_finished = first + done.size();
    if (!m_mainWaiting) return;
  }
  m_changed.notify_all();
}

std::unique_ptr<ReadAheadResult> ExtractReadAhead::decode(const ReadAheadJob& job) {
  auto result = std::make_unique<ReadAheadResult>();
  result->job = job;
  unsigned char header[kLocalHeaderFixedSize];
  if (!m_archive.Read(header, sizeof header, job.headerOffset)) return result;
  result->dataOffset = EntryDataOffset(header, job.headerOffset, job.compressedSize, job.limit);
  if (result->dataOffset < 0) return result;
  result->bytes.reserve(static_cast<size_t>(job.uncompressedSize));
  PositionedSource source(m_archive, result->dataOffset, job.compressedSize);
  MemorySink sink(*result, job.uncompressedSize);
  try {
    if (job.method == kMethodStored) {
      unsigned char piece[kInflatePieceSize];
      while (size_t n = source.readCompressed(piece, sizeof piece)) sink.writeDecoded(piece, n);
      result->completed = true;
    } else {
      result->completed = m_inflater.Inflate(source, sink) == InflateResult::Done;
    }
  } catch (const EBiggerThanUncompressed&) {
    result->completed = false;
  } catch (...) {
    result->failure = std::current_exception();
  }
  return result;
}

bool ExtractReadAhead::roomForBatch(size_t position) const {
  if (position >= m_jobs.size()) return true;
  const size_t entries = std::min(kBatchEntries, m_jobs.size() - position);
  const int64_t bytes = std::max(kBatchBytes, m_jobs[position].uncompressedSize);
  return position - m_taken + entries <= kWindowEntries &&
         (m_bytesHeld == 0 || m_bytesHeld + bytes <= kWindowBytes);
}

void ExtractReadAhead::wakeWorkerIfRoom() {
  if (m_workerWaiting && roomForBatch(std::max(m_finished, m_taken))) m_changed.notify_all();
}

void ExtractReadAhead::dropBefore(size_t position) {
  while (m_taken < position) {
    if (m_results[m_taken]) {
      m_bytesHeld -= m_results[m_taken]->reserved;
      m_results[m_taken].reset();
    }
    ++m_taken;
  }
}

std::unique_ptr<ReadAheadResult> ExtractReadAhead::Take(int index) {
  std::unique_lock lock(m_mutex);
  size_t position = m_taken;
  while (position < m_jobs.size() && m_jobs[position].index < index) ++position;
  dropBefore(position);
  if (position == m_jobs.size() || m_jobs[position].index != index) {
    wakeWorkerIfRoom();
    return nullptr;
  }
  if (m_finished <= position) {
    m_wanted.store(position, std::memory_order_release);
    m_mainWaiting = true;
    wakeWorkerIfRoom();
    m_changed.wait(lock, [&] { return m_finished > position; });
    m_mainWaiting = false;
    m_wanted.store(kNoPosition, std::memory_order_release);
  }
  std::unique_ptr<ReadAheadResult> result = std::move(m_results[position]);
  if (result) m_bytesHeld -= result->reserved;
  m_taken = position + 1;
  wakeWorkerIfRoom();
  return result;
}

}  // namespace brelune::zip
