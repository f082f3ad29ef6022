// Buffered stream.
#include "TBufferStream.h"

#include "ZipExceptions.h"

#include <algorithm>
#include <cstring>

namespace brelune::zip {

// A size of 0 becomes 1, so the copy loops in Read and Write always make progress.
TBufferStream::TBufferStream(TStream* stream, size_t bufferSize, bool ownsStream)
    : m_stream(stream), m_ownsStream(ownsStream), m_buffer(bufferSize == 0 ? 1 : bufferSize) {}

TBufferStream::~TBufferStream() {
  Flush();
  if (m_ownsStream) delete m_stream;
}

bool TBufferStream::Flush() {
  if (m_mode != Mode::Writing) return true;
  // All m_count pending bytes go out, not m_offset, because a seek back into them leaves later
  // bytes still pending.
  const size_t written = m_stream->Write(m_buffer.data(), m_count);
  if (written != m_count) {
    // Keep what did not go out at the front; a position that went back
    // into the bytes written out moves to the first one left.
    std::memmove(m_buffer.data(), m_buffer.data() + written, m_count - written);
    m_bufferStart += static_cast<int64_t>(written);
    m_count -= written;
    // With 100 pending, 60 written and m_offset at 80, 40 bytes stay and m_offset becomes 20; an
    // m_offset of 30 becomes 0.
    m_offset = m_offset > written ? m_offset - written : 0;
    return false;
  }
  // A position moved back into the pending bytes (a header rewritten) is
  // where the next write goes.
  const int64_t position = m_bufferStart + static_cast<int64_t>(m_offset);
  // After a full write-out the underlying stream stands at m_bufferStart + m_count, so it only
  // needs a seek when the position was moved back.
  if (m_offset != m_count) m_stream->Seek(position, SeekOrigin::Beginning);
  m_bufferStart = position;
  m_count = 0;
  m_offset = 0;
  m_mode = Mode::Idle;
  return true;
}

void TBufferStream::dropReadBuffer() {
  if (m_mode != Mode::Reading) return;
  // The underlying stream stands at the end of the buffered bytes; seeking back to the bytes
  // actually served makes the next write land where the caller expects.
  const int64_t logical = m_bufferStart + static_cast<int64_t>(m_offset);
  if (m_offset != m_count) m_stream->Seek(logical, SeekOrigin::Beginning);
  m_bufferStart = logical;
  m_count = 0;
  m_offset = 0;
  m_mode = Mode::Idle;
}

size_t TBufferStream::Read(void* buffer, size_t count) {
  // Pending writes must go out first; if they cannot, nothing is read.
  if (m_mode == Mode::Writing && !Flush()) return 0;
  if (!m_startKnown) {
    m_bufferStart = m_stream->Position();
    m_startKnown = true;
  }
  auto* out = static_cast<unsigned char*>(buffer);
  size_t done = 0;
  if (m_mode == Mode::Reading) {
    const size_t n = std::min(count, m_count - m_offset);
    std::memcpy(out, m_buffer.data() + m_offset, n);
    m_offset += n;
    done = n;
    if (done == count) return done;
    // The buffer is used up and the underlying stream stands at its end, which becomes the new
    // start.
    m_bufferStart += static_cast<int64_t>(m_count);
    m_count = 0;
    m_offset = 0;
    m_mode = Mode::Idle;
  }
  const size_t rest = count - done;
  // A rest as large as the buffer is read straight into the caller's memory, skipping one copy.
  if (rest >= m_buffer.size()) {
    const size_t got = m_stream->Read(out + done, rest);
    m_bufferStart += static_cast<int64_t>(got);
    return done + got;
  }
  const size_t got = m_stream->Read(m_buffer.data(), m_buffer.size());
  if (got == 0) return done;
  m_mode = Mode::Reading;
  m_count = got;
  // With a buffer of 8192 and a rest of 100, 8192 bytes fill the buffer, 100 are served and 8092
  // wait for later reads.
  m_offset = std::min(rest, got);
  std::memcpy(out + done, m_buffer.data(), m_offset);
  return done + m_offset;
}

size_t TBufferStream::Write(const void* buffer, size_t count) {
  if (!m_startKnown) {
    m_bufferStart = m_stream->Position();
    m_startKnown = true;
  }
  dropReadBuffer();
  const auto* in = static_cast<const unsigned char*>(buffer);
  size_t done = 0;
  // Bypassing is allowed only with nothing pending, otherwise these bytes would reach the stream
  // before earlier ones.
  if (m_count == 0 && count >= m_buffer.size()) {
    const size_t put = m_stream->Write(in, count);
    m_bufferStart += static_cast<int64_t>(put);
    return put;
  }
  m_mode = Mode::Writing;
  while (done < count) {
    const size_t n = std::min(count - done, m_buffer.size() - m_offset);
    std::memcpy(m_buffer.data() + m_offset, in + done, n);
    m_offset += n;
    // Writing after a seek back overwrites pending bytes without shortening them, so m_count only
    // grows.
    m_count = std::max(m_count, m_offset);
    done += n;
    if (m_offset == m_buffer.size() && !Flush()) return done;
    // Flush leaves the mode Idle; the loop goes on buffering.
    m_mode = Mode::Writing;
  }
  return done;
}

int64_t TBufferStream::Seek(int64_t offset, SeekOrigin origin) {
  if (!m_startKnown) {
    m_bufferStart = m_stream->Position();
    m_startKnown = true;
  }
  const int64_t here = m_bufferStart + static_cast<int64_t>(m_offset);
  int64_t target = 0;
  switch (origin) {
    case SeekOrigin::Beginning: target = offset; break;
    case SeekOrigin::Current: target = here + offset; break;
    case SeekOrigin::End: target = Size() + offset; break;
    default: throw EStreamError::invalidSeekOrigin(static_cast<int>(origin));
  }
  // An unchanged position returns without flushing or asking the underlying stream.
  if (target == here) return here;
  // Within the buffer (bytes read, or bytes pending a write-out) the
  // position moves without a system call.
  if (m_mode != Mode::Idle && target >= m_bufferStart &&
      target <= m_bufferStart + static_cast<int64_t>(m_count)) {
    // The end of the buffered bytes counts as inside, so seeking to the append point keeps the
    // buffer.
    m_offset = static_cast<size_t>(target - m_bufferStart);
    return target;
  }
  // A position outside the buffer needs the pending bytes out first; failing that, the seek fails.
  if (m_mode == Mode::Writing && !Flush()) throw EStreamError::seekError();
  m_mode = Mode::Idle;
  m_count = 0;
  m_offset = 0;
  m_bufferStart = m_stream->Seek(target, SeekOrigin::Beginning);
  return m_bufferStart;
}

int64_t TBufferStream::Size() {
  // Pending bytes may reach past the underlying stream's end, so the larger end is the size.
  const int64_t bufferedEnd =
      m_bufferStart + static_cast<int64_t>(m_mode == Mode::Writing ? m_count : 0);
  if (m_mode == Mode::Reading) {
    // The underlying position is at the end of the buffer; measure and come back.
    const int64_t size = m_stream->Seek(0, SeekOrigin::End);
    // Returns the underlying stream to the end of the buffered bytes, where Read and
    // dropReadBuffer expect it.
    m_stream->Seek(m_bufferStart + static_cast<int64_t>(m_count), SeekOrigin::Beginning);
    return size;
  }
  const int64_t underlyingSize = m_stream->Size();
  return std::max(underlyingSize, bufferedEnd);
}

}  // namespace brelune::zip
