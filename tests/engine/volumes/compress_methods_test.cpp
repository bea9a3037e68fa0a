/*
 * Checks the table that maps a method's GUID to its compress and decompress functions. Each listed
 * GUID must print as its expected text and find its pair, with lookups comparing by value. Unknown
 * or null GUIDs find nothing, and the store-only method refuses too little room.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "talvek/compress.h"

namespace {

// Braced, upper-case form: 1 + 8 + 1 + 4 + 1 + 4 + 1 + 4 + 1 + 12 + 1 = 38 characters plus the
// terminator fit in 40.
std::string Format(const GUID& id) {
  char text[40];
  std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", id.Data1,
                id.Data2, id.Data3, id.Data4[0], id.Data4[1], id.Data4[2], id.Data4[3], id.Data4[4],
                id.Data4[5], id.Data4[6], id.Data4[7]);
  return text;
}

struct Entry {
  const GUID* id;
  const char* text;
  vqeCompressFunction compress;
  vqeDecompressFunction decompress;
};

const Entry kEntries[] = {
    {&vqeGUID_CompressDeflate, "{B6E5E080-6E07-11D1-97DC-444553540000}", vqeCompressDeflate,
     vqeDecompressDeflate},
    {&vqeGUID_CompressLZSS, "{CE355D02-6539-11D1-97DC-444553540000}", vqeCompressLZSS,
     vqeDecompressLZSS},
    {&vqeGUID_CompressRLE8, "{CE355D03-6539-11D1-97DC-444553540000}", vqeCompressRLE8,
     vqeDecompressRLE8},
    {&vqeGUID_CompressNONE, "{CE355D04-6539-11D1-97DC-444553540000}", vqeCompressNONE,
     vqeDecompressNONE},
    {&vqeGUID_CompressLZARI, "{8ED83183-66B2-11D1-97DC-444553540000}", vqeCompressLZARI,
     vqeDecompressLZARI},
    {&vqeGUID_CompressLZHUF, "{629AC643-66D6-11D1-97DC-444553540000}", vqeCompressLZHUF,
     vqeDecompressLZHUF},
};

TEST(CompressMethods, EachGuidFindsItsPair) {
  for (const Entry& entry : kEntries) {
    SCOPED_TRACE(entry.text);
    EXPECT_EQ(Format(*entry.id), entry.text);
    EXPECT_EQ(vqeGetCompressFunction(entry.id), entry.compress);
    EXPECT_EQ(vqeGetDecompressFunction(entry.id), entry.decompress);
    // Compared by value, not by address.
    const GUID copy = *entry.id;
    EXPECT_EQ(vqeGetCompressFunction(&copy), entry.compress);
  }
}

TEST(CompressMethods, OtherGuidsFindNothing) {
  EXPECT_EQ(Format(vqeGUID_PackerDeflate), "{CE355D01-6539-11D1-97DC-444553540000}");
  EXPECT_EQ(vqeGetCompressFunction(&vqeGUID_PackerDeflate), nullptr);
  EXPECT_EQ(vqeGetDecompressFunction(&vqeGUID_PackerDeflate), nullptr);
  GUID almost = vqeGUID_CompressLZSS;
  // Changing only the last byte shows that byte takes part in the comparison.
  almost.Data4[7] = 1;
  EXPECT_EQ(vqeGetCompressFunction(&almost), nullptr);
  EXPECT_EQ(vqeGetDecompressFunction(nullptr), nullptr);
}

TEST(CompressMethods, NoneCopiesOnlyWhatFits) {
  const char data[] = "storm";
  char out[8] = {};
  // Four bytes of room for five bytes: the copy is refused with -1 rather than cut short.
  EXPECT_EQ(vqeCompressNONE(out, 4, data, 5, 0), -1);
  EXPECT_EQ(vqeDecompressNONE(out, 5, data, 5), 5);
  EXPECT_EQ(std::string(out, 5), "storm");
}

}  // namespace
