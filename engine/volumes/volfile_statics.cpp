// The by-name conveniences of vqeCVolFile.
#include "talvek/volfile.h"

// Opens the named file for reading in a local object and returns that object's status; FALSE when
// the name does not open.
BOOL vqeCVolFile::GetStatus(const char* name, CFileStatus& status) {
  vqeCVolFile file;
  if (!file.Open(name, modeRead)) return FALSE;
  return file.GetStatus(status);
}

// Reads at most count bytes from the start of the named file; 0 when it does not open.
UINT vqeCVolFile::Read(const char* name, void* buffer, UINT count) {
  vqeCVolFile file;
  if (!file.Open(name, modeRead)) return 0;
  return file.Read(buffer, count);
}

UINT vqeCVolFile::Write(const char* name, const void* data, UINT count) {
  vqeCVolFile file;
  if (!file.Open(name, modeWrite)) return 0;
  file.Write(data, count);
  file.Close();
  return count;
}

BOOL vqeCVolFile::Exist(const char* name) {
  vqeCVolFile file;
  return file.Open(name, modeRead);
}
