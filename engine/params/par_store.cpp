// The store: reads ask the devices in index order and the first that has the value wins; writes
// go to every writable device. The names of the devices that served are kept for
// GetLastOperDevices.
#include "talvek/params.h"

namespace {
// Put in the last-operation text when no device served a read or a write.
constexpr const char* kNoDevice = "NO DEVICE";
}

vqeCPar::vqeCPar(Empty) : vqeCParBase(kReadable | kWritable) {}

// The store owns its devices and deletes each registered one here.
vqeCPar::~vqeCPar() {
  for (vqeCParBase*& device : m_lpDevices) {
    delete device;
    device = nullptr;
  }
}

// Takes ownership of the device in every case. An out-of-range index deletes it at once, and a
// slot that already holds another device has the old one deleted first. Registering the same
// pointer again only changes its name.
void vqeCPar::RegisterDevice(vqeCParBase* device, int index, const char* name) {
  if (index < 0 || index >= kSlots) {
    delete device;
    return;
  }
  if (m_lpDevices[index] != device) delete m_lpDevices[index];
  m_lpDevices[index] = device;
  m_lpszNames[index] = name;
}

vqeCParBase* vqeCPar::GetDevice(int index) const {
  return index >= 0 && index < kSlots ? m_lpDevices[index] : nullptr;
}

const char* vqeCPar::GetDeviceName(int index) const {
  return index >= 0 && index < kSlots ? m_lpszNames[index] : nullptr;
}

// Asks the readable devices in order until `ask` reports that one had the value.
template <typename Ask>
bool vqeCPar::AskReaders(Ask ask) {
  m_strLastOper.clear();
  // Only slots 1 through 6 are asked, lowest first, so a lower slot's value hides a higher one's;
  // slot 0 is never read.
  for (int index = 1; index <= 6; ++index) {
    vqeCParBase* device = m_lpDevices[index];
    if (device == nullptr || !device->IsReadable()) continue;
    if (ask(device)) {
      // On success the text holds the serving device's name followed by a newline.
      m_strLastOper = std::string(m_lpszNames[index] ? m_lpszNames[index] : "") + "\n";
      return true;
    }
  }
  m_strLastOper = kNoDevice;
  return false;
}

// Tells every writable device; 1 when at least one stored the value.
template <typename Tell>
int vqeCPar::TellWriters(Tell tell) {
  m_strLastOper.clear();
  // Unlike a read, a write does not stop at the first success. Every writable device in slots 1 to
  // 6 is told, and each one that stored the value adds its name and a newline. Example: devices in
  // slots 2 and 5 both storing it give two lines.
  for (int index = 1; index <= 6; ++index) {
    vqeCParBase* device = m_lpDevices[index];
    if (device == nullptr || !device->IsWritable()) continue;
    if (tell(device)) m_strLastOper += std::string(m_lpszNames[index] ? m_lpszNames[index] : "") + "\n";
  }
  // A device with no name still adds its newline, so its success still makes the result 1.
  if (!m_strLastOper.empty()) return 1;
  m_strLastOper = kNoDevice;
  return 0;
}

CString vqeCPar::GetString(const char* section, const char* key, const char* def, int* found) {
  CString value;
  bool have = AskReaders([&](vqeCParBase* device) {
    int deviceFound = 0;
    // Each device is handed the caller's default too, but its answer is kept only when it reports
    // found. A miss leaves a device's default in value, which is why the final result falls back
    // to def.
    value = device->GetString(section, key, def, &deviceFound);
    return deviceFound != 0;
  });
  if (found) *found = have ? 1 : 0;
  return have ? value : CString(def);
}

LONG vqeCPar::GetInt(const char* section, const char* key, LONG def, int* found) {
  LONG value = def;
  bool have = AskReaders([&](vqeCParBase* device) {
    int deviceFound = 0;
    value = device->GetInt(section, key, def, &deviceFound);
    return deviceFound != 0;
  });
  if (found) *found = have ? 1 : 0;
  return have ? value : def;
}

float vqeCPar::GetFloat(const char* section, const char* key, float def, int* found) {
  float value = def;
  bool have = AskReaders([&](vqeCParBase* device) {
    int deviceFound = 0;
    value = device->GetFloat(section, key, def, &deviceFound);
    return deviceFound != 0;
  });
  if (found) *found = have ? 1 : 0;
  return have ? value : def;
}

CString vqeCPar::GetString(const char* section, const char* key) {
  int found = 0;
  // The two-argument getters read with an empty or zero default and report a parameter that no
  // device has through ClaimNoParam.
  CString value = GetString(section, key, "", &found);
  if (!found) ClaimNoParam(section, key);
  return value;
}

LONG vqeCPar::GetInt(const char* section, const char* key) {
  int found = 0;
  LONG value = GetInt(section, key, 0, &found);
  if (!found) ClaimNoParam(section, key);
  return value;
}

float vqeCPar::GetFloat(const char* section, const char* key) {
  int found = 0;
  float value = GetFloat(section, key, 0.0f, &found);
  if (!found) ClaimNoParam(section, key);
  return value;
}

// A device counts as having a binary value when it stores at least one byte of it.
int vqeCPar::GetBinary(const char* section, const char* key, unsigned char* buffer,
                       DWORD* length) {
  // Each device starts from the caller's full capacity, since an earlier device may have shrunk
  // its own copy of the size.
  const DWORD capacity = length ? *length : 0;
  int stored = 0;
  bool have = AskReaders([&](vqeCParBase* device) {
    DWORD size = capacity;
    stored = device->GetBinary(section, key, buffer, &size);
    return stored > 0;
  });
  if (!have) stored = 0;
  // When no device served, both *length and the result are 0.
  if (length) *length = static_cast<DWORD>(stored);
  return stored;
}

int vqeCPar::SetString(const char* section, const char* key, const char* text) {
  return TellWriters([&](vqeCParBase* device) { return device->SetString(section, key, text); });
}

int vqeCPar::SetInt(const char* section, const char* key, LONG value) {
  return TellWriters([&](vqeCParBase* device) { return device->SetInt(section, key, value); });
}

int vqeCPar::SetFloat(const char* section, const char* key, float value) {
  return TellWriters([&](vqeCParBase* device) { return device->SetFloat(section, key, value); });
}

int vqeCPar::SetBinary(const char* section, const char* key, const unsigned char* bytes,
                       DWORD length) {
  return TellWriters(
      [&](vqeCParBase* device) { return device->SetBinary(section, key, bytes, length); });
}

int vqeCPar::Exists(const char* section, const char* key) {
  // Stops at the first readable device that reports the key, so m_strLastOper names that device.
  return AskReaders([&](vqeCParBase* device) { return device->Exists(section, key) != 0; }) ? 1 : 0;
}

// Maps the code to a fixed message; any code other than the two known ones gives the
// undefined-error text. The third argument is ignored.
BOOL vqeCParException::GetErrorMessage(char* buffer, UINT size, UINT*) const {
  const char* text = "vqeCParException: Undefined error.";
  if (m_iCode == kUnspecified) text = "vqeCParException: Unspecified error.";
  if (m_iCode == kCannotOpenIni)
    text = "vqeCParException: Cannot open ini file (either for writing nor reading).";
  return CopyErrorText(text, buffer, size);
}
