// The method identifiers and the lookup of a method by GUID.
#include <cstring>

#include "talvek/compress.h"

const GUID vqeGUID_CompressDeflate = {
    0xB6E5E080, 0x6E07, 0x11D1, {0x97, 0xDC, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
const GUID vqeGUID_CompressLZSS = {
    0xCE355D02, 0x6539, 0x11D1, {0x97, 0xDC, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
const GUID vqeGUID_CompressRLE8 = {
    0xCE355D03, 0x6539, 0x11D1, {0x97, 0xDC, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
const GUID vqeGUID_CompressNONE = {
    0xCE355D04, 0x6539, 0x11D1, {0x97, 0xDC, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
const GUID vqeGUID_CompressLZARI = {
    0x8ED83183, 0x66B2, 0x11D1, {0x97, 0xDC, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
const GUID vqeGUID_CompressLZHUF = {
    0x629AC643, 0x66D6, 0x11D1, {0x97, 0xDC, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
// Has no entry in kMethods, so both lookups below give null for it.
const GUID vqeGUID_PackerDeflate = {
    0xCE355D01, 0x6539, 0x11D1, {0x97, 0xDC, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};

namespace {

// Ties an identifier to the compress and decompress functions of one method.
struct Method {
  const GUID* id;
  vqeCompressFunction compress;
  vqeDecompressFunction decompress;
};

const Method kMethods[] = {
    {&vqeGUID_CompressDeflate, vqeCompressDeflate, vqeDecompressDeflate},
    {&vqeGUID_CompressLZSS, vqeCompressLZSS, vqeDecompressLZSS},
    {&vqeGUID_CompressRLE8, vqeCompressRLE8, vqeDecompressRLE8},
    {&vqeGUID_CompressNONE, vqeCompressNONE, vqeDecompressNONE},
    {&vqeGUID_CompressLZARI, vqeCompressLZARI, vqeDecompressLZARI},
    {&vqeGUID_CompressLZHUF, vqeCompressLZHUF, vqeDecompressLZHUF},
};

// FindMethod compares with memcmp, which is only sound if a GUID has no padding bytes.
static_assert(sizeof(GUID) == 16, "a GUID is compared as its 16 bytes");

const Method* FindMethod(const GUID* id) {
  // A null identifier finds nothing rather than being read.
  if (id == nullptr) return nullptr;
  for (const Method& method : kMethods) {
    // Identifiers match byte for byte; the first matching entry is returned.
    if (std::memcmp(method.id, id, sizeof(GUID)) == 0) return &method;
  }
  return nullptr;
}

}  // namespace

// Null for a null or unlisted identifier, so callers must check before calling; the decompress
// lookup below works the same way.
vqeCompressFunction vqeGetCompressFunction(const GUID* method) {
  const Method* found = FindMethod(method);
  return found ? found->compress : nullptr;
}

vqeDecompressFunction vqeGetDecompressFunction(const GUID* method) {
  const Method* found = FindMethod(method);
  return found ? found->decompress : nullptr;
}
