// vqeCPacker: streamed Deflate through the caller's buffers, driven by a small state machine so
// that a caller can feed input and drain output in pieces of any size.
#include <zlib.h>

#include <new>

#include "compress_deflate_levels.h"
#include "talvek/compress.h"

namespace {

using talvek::compress::DeflateLevelOfIndex;

z_stream* StreamOf(void* stream) { return static_cast<z_stream*>(stream); }

// Z_BUF_ERROR only says that no progress was possible; it is not a failure of the stream.
bool IsZlibError(int rc) { return rc == Z_NEED_DICT || (rc < 0 && rc != Z_BUF_ERROR); }

}  // namespace

vqeCPacker::vqeCPacker(int mode, int levelIndex)
    : m_lpStream(nullptr),
      m_iState(STATE_NEW),
      m_iLevel(DeflateLevelOfIndex(levelIndex)),
      m_iMode(mode),
      m_lpOut(nullptr),
      m_dwOutAvail(0),
      m_dwTotalOut(0),
      m_lpIn(nullptr),
      m_dwInAvail(0),
      m_dwTotalIn(0) {}

vqeCPacker::~vqeCPacker() { Reset(m_iMode, KEEP_LEVEL); }

void vqeCPacker::Reset() { Reset(m_iMode, KEEP_LEVEL); }

void vqeCPacker::Reset(int mode, int levelIndex) {
  EndStream();
  m_iMode = mode;
  if (levelIndex != KEEP_LEVEL) m_iLevel = DeflateLevelOfIndex(levelIndex);
  m_iState = STATE_NEW;
  m_lpOut = nullptr;
  m_dwOutAvail = 0;
  m_dwTotalOut = 0;
  m_lpIn = nullptr;
  m_dwInAvail = 0;
  m_dwTotalIn = 0;
}

// Ends the zlib stream in whatever step it is and frees it. Ending an ended stream or one whose
// start failed is harmless in zlib: it only reports an inconsistent stream.
void vqeCPacker::EndStream() {
  z_stream* stream = StreamOf(m_lpStream);
  if (stream == nullptr) return;
  if (m_iMode == MODE_COMPRESS) {
    deflateEnd(stream);
  } else {
    inflateEnd(stream);
  }
  delete stream;
  m_lpStream = nullptr;
}

bool vqeCPacker::StartStream() {
  z_stream* stream = new (std::nothrow) z_stream{};
  m_lpStream = stream;
  if (stream == nullptr) return false;
  if (m_iMode == MODE_COMPRESS) return deflateInit(stream, m_iLevel) == Z_OK;
  if (m_iMode == MODE_DECOMPRESS) return inflateInit(stream) == Z_OK;
  return false;
}

// With no output room there is nothing to do; with input there is work; with neither, a stream
// that has already worked is being told that its input is complete.
void vqeCPacker::ChooseStep() {
  const bool outputRoom = m_dwOutAvail != 0;
  const bool input = m_dwInAvail != 0;
  if (m_iState == STATE_OUTPUT_FULL) {
    m_iState = !outputRoom ? STATE_FAILED : input ? STATE_RUNNING : STATE_NEED_INPUT;
  } else if (!outputRoom) {
    m_iState = STATE_OUTPUT_FULL;
  } else if (input) {
    m_iState = STATE_RUNNING;
  } else {
    m_iState = m_iState == STATE_STARTED ? STATE_NEED_INPUT : STATE_FINISHING;
  }
}

void vqeCPacker::HandBuffersToStream() {
  z_stream* stream = StreamOf(m_lpStream);
  stream->next_out = static_cast<Bytef*>(m_lpOut);
  stream->avail_out = m_dwOutAvail;
  stream->next_in = static_cast<Bytef*>(const_cast<void*>(m_lpIn));
  stream->avail_in = m_dwInAvail;
}

void vqeCPacker::TakeBuffersFromStream() {
  const z_stream* stream = StreamOf(m_lpStream);
  m_lpOut = stream->next_out;
  m_dwOutAvail = stream->avail_out;
  m_lpIn = stream->next_in;
  m_dwInAvail = stream->avail_in;
  m_dwTotalOut = static_cast<DWORD>(stream->total_out);
  m_dwTotalIn = static_cast<DWORD>(stream->total_in);
}

void vqeCPacker::Run() {
  z_stream* stream = StreamOf(m_lpStream);
  const int rc =
      m_iMode == MODE_COMPRESS ? deflate(stream, Z_NO_FLUSH) : inflate(stream, Z_NO_FLUSH);
  if (IsZlibError(rc)) {
    m_iState = STATE_FAILED;
  } else if (stream->avail_out == 0) {
    m_iState = STATE_OUTPUT_FULL;
  } else if (stream->avail_in == 0) {
    m_iState = STATE_NEED_INPUT;
  } else {
    m_iState = STATE_FINISHING;
  }
}

void vqeCPacker::Finish() {
  z_stream* stream = StreamOf(m_lpStream);
  const int rc = m_iMode == MODE_COMPRESS ? deflate(stream, Z_FINISH) : inflate(stream, Z_FINISH);
  if (IsZlibError(rc)) {
    m_iState = STATE_FAILED;
  } else if (rc == Z_STREAM_END && m_iMode == MODE_COMPRESS) {
    m_iState = STATE_ENDING;
  } else if (stream->avail_out == 0) {
    m_iState = STATE_FINISH_OUTPUT_FULL;
  } else if (stream->avail_in == 0) {
    m_iState = STATE_NEED_INPUT;
  }
}

void vqeCPacker::End() {
  z_stream* stream = StreamOf(m_lpStream);
  const int rc = m_iMode == MODE_COMPRESS ? deflateEnd(stream) : inflateEnd(stream);
  m_iState = rc == Z_OK ? STATE_DONE : STATE_FAILED;
}

int vqeCPacker::Result() const {
  switch (m_iState) {
    case STATE_DONE: return VQE_PACK_DONE;
    case STATE_NEED_INPUT: return VQE_PACK_NEED_INPUT;
    case STATE_OUTPUT_FULL:
    case STATE_FINISH_OUTPUT_FULL: return VQE_PACK_OUTPUT_FULL;
    default: return VQE_PACK_FAILED;
  }
}

int vqeCPacker::Process() {
  // A finished or failed packer stays so until Reset.
  if (m_iState == STATE_DONE || m_iState == STATE_FAILED) return Result();
  if (m_iState == STATE_NEW) m_iState = StartStream() ? STATE_STARTED : STATE_FAILED;
  if (m_iState == STATE_FAILED) return Result();
  ChooseStep();
  if (m_iState == STATE_FAILED) return Result();
  HandBuffersToStream();
  if (m_iState == STATE_RUNNING) Run();
  if (m_iState == STATE_FINISHING) Finish();
  if (m_iState == STATE_ENDING) End();
  if (m_iState != STATE_FAILED) TakeBuffersFromStream();
  return Result();
}
