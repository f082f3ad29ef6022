// A read/write buffer over another stream. Reads fill the buffer and are
// served from it; writes collect in it and go out when it is full. Requests
// at least as large as the buffer bypass it, so big pieces are copied once.
#pragma once

#include "TStream.h"

#include <memory>
#include <vector>

namespace brelune::zip {

inline constexpr size_t kZipBufferSize = 8192;

class TBufferStream : public TStream {
 public:
  // Buffers the given stream; owns it when ownsStream says so.
  TBufferStream(TStream* stream, size_t bufferSize, bool ownsStream);
  // Writes out pending bytes (a failure here is lost: call Flush first to know).
  ~TBufferStream() override;
  TBufferStream(const TBufferStream&) = delete;
  TBufferStream& operator=(const TBufferStream&) = delete;

  size_t Read(void* buffer, size_t count) override;
  // Stops at the first incomplete write-out and returns the count taken so far.
  size_t Write(const void* buffer, size_t count) override;
  int64_t Seek(int64_t offset, SeekOrigin origin) override;
  int64_t Size() override;

  // Writes out pending bytes; false when not all of them were written.
  bool Flush();

 protected:
  TStream& underlying() { return *m_stream; }
  // Tells where the underlying stream stands, so that the first read or
  // write does not have to ask it.
  void startsAt(int64_t position) {
    m_bufferStart = position;
    m_startKnown = true;
  }

 private:
  enum class Mode { Idle, Reading, Writing };

  void dropReadBuffer();

  TStream* m_stream;
  bool m_ownsStream;
  std::vector<unsigned char> m_buffer;
  Mode m_mode = Mode::Idle;
  // Position in the underlying stream of m_buffer[0].
  int64_t m_bufferStart = 0;
  // Reading: bytes in the buffer and the next one to serve. Writing: pending
  // bytes and where the next write goes among them (a seek back into the
  // pending bytes, to rewrite a header, moves only this).
  size_t m_count = 0;
  size_t m_offset = 0;
  bool m_startKnown = false;
};

}  // namespace brelune::zip
