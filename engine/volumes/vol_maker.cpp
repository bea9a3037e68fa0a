// vqeCVolMaker: owns one volume for tools that build volumes.
#include "talvek/volume.h"

// Close may throw a CException pointer; it is deleted here so the destructor never throws, and the
// volume is freed either way.
vqeCVolMaker::~vqeCVolMaker() {
  try {
    Close();
  } catch (CException* error) {
    error->Delete();
  }
  delete m_lpVolume;
}

void vqeCVolMaker::Open(const char* path, DWORD mode, int packType) {
  // The volume object is created on the first Open and reused by later ones; every other method
  // does nothing, or returns 0, until then.
  if (m_lpVolume == nullptr) m_lpVolume = new vqeCVolume();
  m_dwMode = mode;
  m_lpVolume->Open(path, mode, packType);
}

void vqeCVolMaker::Pack(const char* name, const char* sourcePath, const void* dirData,
                        DWORD dirDataLen, int packType) {
  if (m_lpVolume) m_lpVolume->FilePack(name, sourcePath, dirData, dirDataLen, packType);
}

void vqeCVolMaker::Pack(const char* name, CFile* file, const void* dirData, DWORD dirDataLen,
                        const CFileStatus* status, int packType) {
  if (m_lpVolume) m_lpVolume->FilePack(name, file, dirData, dirDataLen, status, packType);
}

void vqeCVolMaker::Unpack(const char* name, const char* destFolder, const char* destPath) {
  if (m_lpVolume) m_lpVolume->FileUnpack(name, destFolder, destPath);
}

void vqeCVolMaker::Unpack(const char* name, CFile* file) {
  if (m_lpVolume) m_lpVolume->FileUnpack(name, file);
}

int vqeCVolMaker::GetStatus(const char* name, CFileStatus& status) {
  return m_lpVolume ? m_lpVolume->FileGetStatus(name, status) : 0;
}

int vqeCVolMaker::Find(const char* name) { return m_lpVolume ? m_lpVolume->FileFind(name) : 0; }

void vqeCVolMaker::Close() {
  if (m_lpVolume) m_lpVolume->Close();
}
