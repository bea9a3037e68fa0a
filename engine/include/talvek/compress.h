#pragma once
// Compression methods: six one-shot buffer compressors chosen by GUID, and the streamed Deflate
// packer that volumes pack and unpack their blocks with.
#include "talvek/plat/api.h"
#include "talvek/plat/win32.h"

// Method identifiers. Data names the method that packed it by one of these.
TALVEK_API extern const GUID vqeGUID_CompressDeflate;
TALVEK_API extern const GUID vqeGUID_CompressLZSS;
TALVEK_API extern const GUID vqeGUID_CompressRLE8;
TALVEK_API extern const GUID vqeGUID_CompressNONE;
TALVEK_API extern const GUID vqeGUID_CompressLZARI;
TALVEK_API extern const GUID vqeGUID_CompressLZHUF;
// Names the streamed packer; no one-shot method answers to it.
TALVEK_API extern const GUID vqeGUID_PackerDeflate;

// One-shot functions. Every one returns the number of bytes written to out, or -1 when out is
// too small or the data cannot be processed (out may then be partly written). Decompressors never
// write more than outSize bytes nor read more than inSize bytes, whatever the input.
using vqeCompressFunction = int (*)(void* out, DWORD outSize, const void* in, DWORD inSize,
                                    int level);
using vqeDecompressFunction = int (*)(void* out, DWORD outSize, const void* in, DWORD inSize);

// Deflate (zlib stream, RFC 1950). level is an index into the level table below.
TALVEK_API int vqeCompressDeflate(void* out, DWORD outSize, const void* in, DWORD inSize,
                                  int level);
TALVEK_API int vqeDecompressDeflate(void* out, DWORD outSize, const void* in, DWORD inSize);
// LZSS: 4096-byte window, matches of 3 to 18 bytes, flag byte per eight items, no header.
TALVEK_API int vqeCompressLZSS(void* out, DWORD outSize, const void* in, DWORD inSize, int level);
TALVEK_API int vqeDecompressLZSS(void* out, DWORD outSize, const void* in, DWORD inSize);
// RLE8: a repeated byte is written twice and followed by counts of further copies.
TALVEK_API int vqeCompressRLE8(void* out, DWORD outSize, const void* in, DWORD inSize, int level);
TALVEK_API int vqeDecompressRLE8(void* out, DWORD outSize, const void* in, DWORD inSize);
// NONE: a plain copy.
TALVEK_API int vqeCompressNONE(void* out, DWORD outSize, const void* in, DWORD inSize, int level);
TALVEK_API int vqeDecompressNONE(void* out, DWORD outSize, const void* in, DWORD inSize);
// LZARI and LZHUF: 4096-byte window, matches of 3 to 60 bytes, arithmetic or adaptive Huffman
// coding; the data starts with the original length as a 32-bit little-endian number.
TALVEK_API int vqeCompressLZARI(void* out, DWORD outSize, const void* in, DWORD inSize, int level);
TALVEK_API int vqeDecompressLZARI(void* out, DWORD outSize, const void* in, DWORD inSize);
TALVEK_API int vqeCompressLZHUF(void* out, DWORD outSize, const void* in, DWORD inSize, int level);
TALVEK_API int vqeDecompressLZHUF(void* out, DWORD outSize, const void* in, DWORD inSize);

// The method whose GUID equals the given one, or null for any other GUID (and for null).
TALVEK_API vqeCompressFunction vqeGetCompressFunction(const GUID* method);
TALVEK_API vqeDecompressFunction vqeGetDecompressFunction(const GUID* method);

// Deflate levels are chosen by index (the level argument of the Deflate functions and of
// vqeCPacker): 0..5 stand for zlib levels 0, 1, 3, the zlib default, 8 and 9. An index outside
// the table makes the compressor fail.
constexpr int VQE_DEFLATE_LEVEL_COUNT = 6;

// Results of vqeCPacker::Process.
constexpr int VQE_PACK_DONE = 0;
constexpr int VQE_PACK_NEED_INPUT = -1;
constexpr int VQE_PACK_OUTPUT_FULL = -2;
constexpr int VQE_PACK_FAILED = -3;

// Streamed Deflate through caller-owned buffers. The caller sets m_lpOut/m_dwOutAvail and
// m_lpIn/m_dwInAvail and calls Process repeatedly; Process advances them and the totals.
//
// Compressing: feed each piece of input and call Process until it answers NEED_INPUT, emptying
// the output buffer whenever it answers OUTPUT_FULL; then call with no input (and output room)
// until it answers DONE. Decompressing: point the output at the destination and supply the next
// piece of compressed input whenever Process answers NEED_INPUT; stop once the expected number of
// bytes has arrived (OUTPUT_FULL or DONE). A decompressing packer never answers DONE, and with no
// input left it keeps answering NEED_INPUT: the caller knows how much compressed data there is.
class TALVEK_API vqeCPacker {
 public:
  enum { MODE_COMPRESS = 1, MODE_DECOMPRESS = 2 };
  // Steps of the state machine.
  enum {
    STATE_NEW = 0,
    STATE_RUNNING = 1,
    STATE_FINISHING = 2,
    STATE_ENDING = 3,
    STATE_DONE = 4,
    STATE_FAILED = 5,
    STATE_OUTPUT_FULL = 6,
    STATE_NEED_INPUT = 7,
    STATE_STARTED = 8,
    STATE_FINISH_OUTPUT_FULL = 9,
  };
  // Passed as the level index to Reset: keep the current level.
  enum { KEEP_LEVEL = -2 };

  vqeCPacker(int mode, int levelIndex);
  ~vqeCPacker();
  vqeCPacker(const vqeCPacker&) = delete;
  vqeCPacker& operator=(const vqeCPacker&) = delete;

  // Ends and frees a stream still open, then starts over in the given mode.
  void Reset(int mode, int levelIndex);
  void Reset();
  // VQE_PACK_DONE, VQE_PACK_NEED_INPUT, VQE_PACK_OUTPUT_FULL or VQE_PACK_FAILED.
  int Process();

  void* m_lpStream;    // the zlib stream, created by the first Process
  int m_iState;        // one of the STATE_ values
  int m_iLevel;        // zlib level
  int m_iMode;         // MODE_COMPRESS or MODE_DECOMPRESS
  void* m_lpOut;       // next output byte (set by the caller)
  DWORD m_dwOutAvail;  // free bytes at m_lpOut (set by the caller)
  DWORD m_dwTotalOut;  // bytes produced so far
  const void* m_lpIn;  // next input byte (set by the caller)
  DWORD m_dwInAvail;   // input bytes left at m_lpIn (set by the caller)
  DWORD m_dwTotalIn;   // bytes consumed so far

 private:
  void EndStream();
  bool StartStream();
  void ChooseStep();
  void HandBuffersToStream();
  void TakeBuffersFromStream();
  void Run();
  void Finish();
  void End();
  int Result() const;
};
