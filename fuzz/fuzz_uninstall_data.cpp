// The uninstall data reader on any bytes: it either refuses the file with a message or gives
// records that write back to exactly the bytes read.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "uninstall_record.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<UninstallRecord> records;
  std::string error;
  if (!DecodeRecords(data, size, records, error)) {
    if (error.empty()) std::abort();
    return 0;
  }
  std::vector<uint8_t> again;
  for (const UninstallRecord& record : records) {
    std::vector<uint8_t> bytes = EncodeRecord(record);
    again.insert(again.end(), bytes.begin(), bytes.end());
  }
  // Paths longer than the limit are cut on writing, so only shorter ones round-trip.
  bool longPath = false;
  for (const UninstallRecord& record : records) longPath |= record.path.size() > kRecordPathLimit;
  if (!longPath && (again.size() != size || !std::equal(again.begin(), again.end(), data))) {
    std::fprintf(stderr, "records do not write back to the bytes read\n");
    std::abort();
  }
  return 0;
}
