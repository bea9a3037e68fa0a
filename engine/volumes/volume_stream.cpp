// The exported block stream functions: a stream is a serial-checked handle of a BlockStream on a
// duplicate of the file handle, so a stream already disconnected, or a made-up one, is refused.
#include "block_stream.h"
#include "serial_handles.h"
#include "talvek/exception.h"
#include "talvek/volume.h"
#include "volume_io.h"

using talvek::vol::BlockStream;

namespace {

talvek::vol::SerialHandles<BlockStream>& Streams() {
  static talvek::vol::SerialHandles<BlockStream> table;
  return table;
}

BlockStream* AsStream(void* stream) {
  BlockStream* found = Streams().Find(stream);
  if (found == nullptr) vqeThrowException(VQE_ERR_FILE, "no block stream");
  return found;
}

}  // namespace

void* vqeCVolume::LowLevelConnectTo(HANDLE file, int forReading, int defaultType) {
  HANDLE copy = talvek::vol::io::Duplicate(file);
  if (copy == nullptr) return nullptr;
  return Streams().Add(std::make_unique<BlockStream>(copy, forReading != 0, defaultType));
}

void* vqeCVolume::LowLevelDisconnect(void* stream) {
  Streams().Remove(stream);
  return nullptr;
}

uint64_t vqeCVolume::LowLevelCreate(void* stream, int packType) {
  return AsStream(stream)->Create(packType);
}

void vqeCVolume::LowLevelWrite(void* stream, const void* data, DWORD length) {
  AsStream(stream)->Write(data, length);
}

void vqeCVolume::LowLevelClose(void* stream, const void* extra, DWORD extraLength) {
  AsStream(stream)->Close(extra, extraLength);
}

DWORD vqeCVolume::LowLevelOpen(void* stream, uint64_t position) {
  return AsStream(stream)->Open(position);
}

namespace talvek::vol {

DWORD OpenEntryBlock(void* stream, uint64_t position) {
  return AsStream(stream)->Open(position, false);
}

}  // namespace talvek::vol

DWORD vqeCVolume::LowLevelRead(void* stream, void* buffer, DWORD length) {
  return AsStream(stream)->Read(buffer, length);
}
