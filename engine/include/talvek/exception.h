#pragma once
// The engine's one exception object and its codes.
#include "talvek/plat/api.h"
#include "talvek/plat/mfc/exception.h"
#include "talvek/plat/win32.h"

constexpr DWORD VQE_ERR_FILE = 0x10000;
constexpr DWORD VQE_ERR_FILE_READ = 0x10001;
constexpr DWORD VQE_ERR_FILE_OPEN_READ = 0x10002;
constexpr DWORD VQE_ERR_FILE_OPEN_WRITE = 0x10004;
constexpr DWORD VQE_ERR_FILE_WRITE = 0x10008;
constexpr DWORD VQE_ERR_MEMORY = 0x20000;

class TALVEK_API vqeCException : public CException {
 public:
  explicit vqeCException(BOOL autoDelete = TRUE);
  ~vqeCException() override;

  void SetCode(DWORD code) { m_dwCode = code; }
  DWORD GetCode() const { return m_dwCode; }
  void Ignore() { m_dwCode = 0; }
  int IsThrown() const { return 0; }

  BOOL GetErrorMessage(char* buffer, UINT size, UINT* helpId = nullptr) const override;
  int ReportError(UINT type = MB_OK, UINT messageId = 0) override;

  // The last format text given to vqeThrowException, kept for traces only.
  const char* GetTraceText() const { return m_szTrace; }
  void SetTraceText(const char* text);

 private:
  DWORD m_dwCode = 0;
  char m_szTrace[128] = {};
};

// The process-wide exception object that vqeThrowException raises.
TALVEK_API vqeCException* vqeGetStaticException();

[[noreturn]] TALVEK_API void vqeThrowException(DWORD code, const char* format, ...);
[[noreturn]] TALVEK_API void vqeThrowException(const char* format, ...);
