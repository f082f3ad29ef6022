#include "DeflatePipeline.h"

#include <algorithm>
#include <atomic>
#include <chrono>

#include "Crc32.h"
#include "DeflateFormat.h"
#include "Deflater.h"

namespace brelune::zip {

namespace {

// How often a waiting calling thread gets to process messages.
constexpr auto kIdleInterval = std::chrono::milliseconds(10);
// A chunk is read in pieces of this size, looking for a drop between them.
constexpr size_t kReadPiece = 256 * 1024;

// Thrown inside a worker when the file it works on was dropped.
struct Dropped {};

// The chunk's bytes, handed to the Deflater; stops it when the file is dropped.
class ChunkSource final : public DeflateSource {
 public:
  ChunkSource(const std::vector<uint8_t>& bytes, const std::atomic<bool>& dropped)
      : m_bytes(bytes.data(), bytes.size()), m_dropped(dropped) {}

  size_t read(uint8_t* buffer, size_t capacity) override {
    if (m_dropped.load(std::memory_order_relaxed))
      throw Dropped();
    return m_bytes.read(buffer, capacity);
  }

 private:
  MemorySource m_bytes;
  const std::atomic<bool>& m_dropped;
};

}  // namespace

struct DeflatePipeline::Job {
  Job(const std::string& filePath, PackMethod packMethod) : path(filePath), method(packMethod) {}

  struct Slot {
    bool done = false;
    uint64_t reserved = 0;  // bytes of the window it holds
    PackedChunk chunk;
    std::exception_ptr error;
  };
  enum class OpenState { NotTried, Opening, Opened, Failed };

  const std::string path;
  const PackMethod method;
  OpenState open = OpenState::NotTried;
  std::unique_ptr<PackedFile> file;
  uint64_t size = 0;        // when opened
  uint64_t chunkCount = 0;  // planned from the size when opened
  uint64_t claimed = 0;     // chunks handed to workers, in order
  uint64_t taken = 0;       // chunks taken by the calling thread
  bool reading = false;     // chunk claimed - 1 is being read; the next needs its end
  bool ended = false;       // the chunk ending the file's data has been read
  uint32_t crcRegister = kCrc32Initial;  // over the chunks read
  std::vector<uint8_t> tail;             // the last 32 KiB read: the next chunk's dictionary
  std::deque<Slot> slots;                // chunks taken .. claimed - 1
  // Set when released or when the pipeline stops: workers let go of it.
  std::atomic<bool> dropped{false};
};

struct DeflatePipeline::Task {
  std::shared_ptr<Job> job;
  uint64_t chunk = 0;
  bool open = false;  // the file must be opened first
  uint64_t reserved = 0;  // bytes of the window it holds
  uint32_t crcRegister = 0;
  std::vector<uint8_t> dictionary;
};

DeflatePipeline::DeflatePipeline(const Settings& settings, PackedFileOpener opener)
    : m_settings{std::clamp(settings.threads, 1, kMaxThreads), settings.level,
                 std::max<size_t>(settings.chunkSize, 65536)},
      m_opener(std::move(opener)),
      m_window(16 * m_settings.threads + 32),
      m_byteWindow((2 * static_cast<uint64_t>(m_settings.threads) + 2) * m_settings.chunkSize) {
  m_workers.reserve(static_cast<size_t>(m_settings.threads));
  try {
    for (int i = 0; i < m_settings.threads; ++i)
      m_workers.emplace_back([this] { work(); });
  } catch (...) {
    stop();
    throw;
  }
}

DeflatePipeline::~DeflatePipeline() {
  stop();
}

void DeflatePipeline::stop() {
  {
    std::lock_guard lock(m_mutex);
    m_stop = true;
    for (const auto& job : m_jobs)
      job->dropped = true;
  }
  m_workAvailable.notify_all();
  for (std::thread& worker : m_workers)
    if (worker.joinable())
      worker.join();
  m_workers.clear();
}

void DeflatePipeline::enqueue(const std::string& path, PackMethod method) {
  {
    std::lock_guard lock(m_mutex);
    m_jobs.push_back(std::make_shared<Job>(path, method));
  }
  m_workAvailable.notify_one();
}

size_t DeflatePipeline::queuedCount() const {
  std::lock_guard lock(m_mutex);
  return m_jobs.size();
}

void DeflatePipeline::setReadAhead(bool readAhead) {
  {
    std::lock_guard lock(m_mutex);
    m_readAhead = readAhead;
  }
  if (readAhead)
    m_workAvailable.notify_all();
}

std::unique_ptr<PackedFile> DeflatePipeline::openFile(const std::string& path) const {
  try {
    return m_opener(path);
  } catch (...) {
    return nullptr;  // an opener that throws is a file that cannot be opened
  }
}

// Called with the lock held.
void DeflatePipeline::setOpened(Job& job, std::unique_ptr<PackedFile> file) {
  if (!file) {
    job.open = Job::OpenState::Failed;
    return;
  }
  const uint64_t size = static_cast<uint64_t>(std::max<int64_t>(file->size(), 0));
  job.size = size;
  job.chunkCount = std::max<uint64_t>(1, (size + m_settings.chunkSize - 1) / m_settings.chunkSize);
  job.file = std::move(file);
  job.open = Job::OpenState::Opened;
}

void DeflatePipeline::waitIdle(std::unique_lock<std::mutex>& lock, const std::function<void()>& idle) {
  m_resultReady.wait_for(lock, kIdleInterval);
  if (idle) {
    lock.unlock();
    idle();
    lock.lock();
  }
}

PackedFile* DeflatePipeline::openFirst(const std::function<void()>& idle) {
  std::unique_lock lock(m_mutex);
  const std::shared_ptr<Job> job = m_jobs.front();
  if (job->open == Job::OpenState::NotTried) {
    job->open = Job::OpenState::Opening;
    lock.unlock();
    std::unique_ptr<PackedFile> file = openFile(job->path);
    lock.lock();
    setOpened(*job, std::move(file));
    lock.unlock();
    m_workAvailable.notify_one();  // its first chunk may be read
    lock.lock();
  }
  while (job->open == Job::OpenState::Opening)
    waitIdle(lock, idle);
  return job->open == Job::OpenState::Opened ? job->file.get() : nullptr;
}

PackedFile* DeflatePipeline::reopenFirst() {
  std::unique_lock lock(m_mutex);
  const std::shared_ptr<Job> job = m_jobs.front();
  job->open = Job::OpenState::Opening;  // no worker touches it meanwhile
  lock.unlock();
  std::unique_ptr<PackedFile> file = openFile(job->path);
  lock.lock();
  setOpened(*job, std::move(file));
  PackedFile* opened = job->file.get();
  lock.unlock();
  m_workAvailable.notify_one();
  return opened;
}

PackedChunk DeflatePipeline::takeChunk(const std::function<void()>& idle) {
  std::unique_lock lock(m_mutex);
  const std::shared_ptr<Job> job = m_jobs.front();
  if (!m_firstWanted) {
    m_firstWanted = true;
    m_workAvailable.notify_one();
  }
  while (job->slots.empty() || !job->slots.front().done)
    waitIdle(lock, idle);
  Job::Slot slot = std::move(job->slots.front());
  job->slots.pop_front();
  ++job->taken;
  --m_inFlight;
  m_bytesInFlight -= slot.reserved;
  lock.unlock();
  m_workAvailable.notify_one();  // room for one more chunk
  if (slot.error)
    std::rethrow_exception(slot.error);
  return std::move(slot.chunk);
}

void DeflatePipeline::releaseFirst() {
  {
    std::lock_guard lock(m_mutex);
    Job& job = *m_jobs.front();
    job.dropped = true;
    // Chunks still being worked on are let go by their workers.
    for (const Job::Slot& slot : job.slots) {
      if (slot.done) {
        --m_inFlight;
        m_bytesInFlight -= slot.reserved;
      }
    }
    job.slots.clear();
    m_jobs.pop_front();
    m_firstWanted = false;
  }
  m_workAvailable.notify_one();
}

void DeflatePipeline::work() {
  std::unique_ptr<Deflater> deflater;
  std::unique_lock lock(m_mutex);
  for (;;) {
    Task task;
    m_workAvailable.wait(lock, [&] { return m_stop || claimTask(task); });
    if (m_stop)
      return;
    lock.unlock();
    runTask(task, deflater);
    task = Task();  // lets go of the job (and may close its file) outside the lock
    lock.lock();
  }
}

// The input bytes of a chunk; a whole chunk while the file is not open.
// Called with the lock held.
uint64_t DeflatePipeline::chunkBytes(const Job& job, uint64_t chunk) const {
  if (job.open != Job::OpenState::Opened)
    return m_settings.chunkSize;
  const uint64_t offset = chunk * m_settings.chunkSize;
  return offset >= job.size ? 0 : std::min<uint64_t>(m_settings.chunkSize, job.size - offset);
}

// Hands out the next chunk in archive order that may be worked on, if any:
// the window is taken in archive order, so a chunk that does not fit stops
// the ones after it. Called with the lock held.
bool DeflatePipeline::claimTask(Task& task) {
  for (size_t index = 0; index < m_jobs.size(); ++index) {
    Job& job = *m_jobs[index];
    const bool first = index == 0;
    if (!m_readAhead && (!first || !m_firstWanted))
      return false;
    if (job.open == Job::OpenState::Opening || job.open == Job::OpenState::Failed || job.reading || job.ended)
      continue;
    if (job.open == Job::OpenState::Opened && job.claimed >= job.chunkCount)
      continue;
    const uint64_t bytes = chunkBytes(job, job.claimed);
    // The chunk the calling thread waits for next never waits for room.
    const bool room = (m_inFlight < m_window && m_bytesInFlight + bytes <= m_byteWindow) ||
                      (first && job.claimed == job.taken);
    if (!room)
      return false;
    task.job = m_jobs[index];
    task.reserved = bytes;
    task.chunk = job.claimed;
    task.open = job.open == Job::OpenState::NotTried;
    task.crcRegister = job.crcRegister;
    task.dictionary = std::move(job.tail);
    job.tail.clear();
    if (task.open)
      job.open = Job::OpenState::Opening;
    ++job.claimed;
    job.reading = true;
    job.slots.emplace_back();
    ++m_inFlight;
    m_bytesInFlight += bytes;
    return true;
  }
  return false;
}

void DeflatePipeline::runTask(Task& task, std::unique_ptr<Deflater>& deflater) {
  Job& job = *task.job;
  if (task.open) {
    std::unique_ptr<PackedFile> file = openFile(job.path);
    std::lock_guard lock(m_mutex);
    const bool opened = file != nullptr;
    setOpened(job, std::move(file));
    // A whole chunk was held for the file until its size was known.
    const uint64_t bytes = opened ? chunkBytes(job, 0) : 0;
    m_bytesInFlight -= task.reserved - bytes;
    task.reserved = bytes;
    if (!opened) {
      // The calling thread reports it and may try again itself.
      job.claimed = 0;
      job.reading = false;
      if (!job.dropped)
        job.slots.pop_back();
      --m_inFlight;
    }
    m_workAvailable.notify_one();
    m_resultReady.notify_one();  // the calling thread may wait for the opening
    if (!opened)
      return;
  }

  PackedChunk result;
  bool reading = true;
  try {
    const uint64_t size = static_cast<uint64_t>(std::max<int64_t>(job.file->size(), 0));
    const uint64_t offset = task.chunk * m_settings.chunkSize;
    const size_t expected = static_cast<size_t>(std::min<uint64_t>(m_settings.chunkSize, size - offset));
    std::vector<uint8_t> input(expected);
    size_t got = 0;
    while (got < expected) {
      if (job.dropped.load(std::memory_order_relaxed))
        throw Dropped();
      const size_t piece = std::min(kReadPiece, expected - got);
      const size_t count = job.file->readAt(input.data() + got, piece, static_cast<int64_t>(offset + got));
      got += count;
      if (count < piece)
        break;  // the file ends here: it shrank after it was opened
    }
    input.resize(got);
    result.inputSize = got;
    result.last = got < expected || task.chunk + 1 == job.chunkCount;
    result.crcRegister = Crc32Update(task.crcRegister, input.data(), input.size());
    {
      std::lock_guard lock(m_mutex);
      job.crcRegister = result.crcRegister;
      if (job.method == PackMethod::Deflate && !result.last) {
        const size_t keep = std::min(input.size(), static_cast<size_t>(deflate::kWindowSize));
        job.tail.assign(input.end() - static_cast<std::ptrdiff_t>(keep), input.end());
      }
      job.reading = false;
      job.ended = result.last;
      reading = false;
    }
    if (!result.last)
      m_workAvailable.notify_one();  // the next chunk may be read

    if (job.method == PackMethod::Store) {
      result.data = std::move(input);
    } else {
      if (!deflater)
        deflater = std::make_unique<Deflater>();
      ChunkSource source(input, job.dropped);
      VectorSink sink;
      sink.bytes().reserve(input.size() / 2 + 256);
      const bool whole = task.chunk == 0 && result.last;
      const DeflateChunk chunk{task.dictionary.data(), task.dictionary.size(), result.last};
      const DeflateResult deflated = deflater->deflate(
          m_settings.level, source, sink, whole ? StoredFallback::Allowed : StoredFallback::Forbidden, chunk);
      result.data = std::move(sink.bytes());
      result.stored = deflated.stored;
      result.looksLikeText = deflated.looksLikeText;
    }
    deliver(task, std::move(result), nullptr);
  } catch (const Dropped&) {
    deliver(task, PackedChunk(), nullptr);
  } catch (...) {
    if (reading) {
      std::lock_guard lock(m_mutex);
      job.reading = false;
      job.ended = true;  // nothing after a chunk that failed
    }
    deliver(task, PackedChunk(), std::current_exception());
  }
}

void DeflatePipeline::deliver(const Task& task, PackedChunk result, std::exception_ptr error) {
  std::lock_guard lock(m_mutex);
  Job& job = *task.job;
  const uint64_t chunk = task.chunk;
  if (job.dropped) {
    --m_inFlight;
    m_bytesInFlight -= task.reserved;
    m_workAvailable.notify_one();
    return;
  }
  Job::Slot& slot = job.slots[static_cast<size_t>(chunk - job.taken)];
  slot.done = true;
  slot.reserved = task.reserved;
  slot.chunk = std::move(result);
  slot.error = std::move(error);
  // The calling thread only ever waits for the first file.
  if (chunk == job.taken && m_jobs.front().get() == &job)
    m_resultReady.notify_one();
}

}  // namespace brelune::zip
