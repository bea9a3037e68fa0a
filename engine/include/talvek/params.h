#pragma once
// The parameter store: a program asks one store for the value of a key in a section, and the store
// asks its devices in a fixed order of precedence (command line, environment, code overrides,
// registry, INI file, code defaults). Writes go to every device that can store values.
#include <string>

#include "talvek/core.h"
#include "talvek/plat/mfc/exception.h"
#include "talvek/plat/mfc/string.h"

// The base of every parameter device and of the store. Values are text on most devices; the
// shared conversions below turn that text into integers, floats and bytes and back.
class TALVEK_API vqeCParBase {
 public:
  static constexpr DWORD kReadable = 0x1;
  static constexpr DWORD kWritable = 0x2;

  explicit vqeCParBase(DWORD flags = 0) : m_dwFlags(flags) {}
  virtual ~vqeCParBase();

  // Every Get sets *found (when given) to 1 when the device had the value, else to 0 and returns
  // the default.
  virtual CString GetString(const char* section, const char* key, const char* def, int* found);
  virtual LONG GetInt(const char* section, const char* key, LONG def, int* found);
  virtual float GetFloat(const char* section, const char* key, float def, int* found);
  // *length holds the buffer's capacity on entry and the number of bytes stored on return; the
  // result is that number (0 when the value is missing or does not fit).
  virtual int GetBinary(const char* section, const char* key, unsigned char* buffer, DWORD* length);
  virtual int SetString(const char* section, const char* key, const char* text);
  virtual int SetInt(const char* section, const char* key, LONG value);
  virtual int SetFloat(const char* section, const char* key, float value);
  virtual int SetBinary(const char* section, const char* key, const unsigned char* bytes,
                        DWORD length);
  virtual int Exists(const char* section, const char* key);

  int IsReadable() const { return (m_dwFlags & kReadable) != 0; }
  int IsWritable() const { return (m_dwFlags & kWritable) != 0; }
  DWORD GetFlags() const { return m_dwFlags; }

  // The value text forms shared by every device.
  static LONG AuxFormatToInteger(const char* text);
  static float AuxFormatToFloat(const char* text);
  static int AuxFormatToBinary(const char* text, unsigned char* buffer, DWORD* length);
  static CString AuxFormatToString(const char* text) { return CString(text); }
  static CString IntegerToAuxFormat(LONG value);
  static CString FloatToAuxFormat(float value);
  static CString BinaryToAuxFormat(const unsigned char* bytes, DWORD length);
  static CString StringToAuxFormat(const char* text) { return CString(text); }

 protected:
  // The text of a value for devices that keep text; the typed Get/Set above are built on these.
  virtual bool ReadText(const char* section, const char* key, std::string& text);
  virtual bool WriteText(const char* section, const char* key, const char* text);

  DWORD m_dwFlags;
};

// A value compiled into a program: a static object that puts itself on a global list.
class TALVEK_API vqeCCodeParameter {
 public:
  static constexpr DWORD kDefault = 0;
  static constexpr DWORD kOverride = 1;

  // Keeps the pointers, not copies. A null value text makes the number the value, written in
  // the general format with 28 significant digits.
  vqeCCodeParameter(const char* section, const char* key, const char* valueText, double value,
                    DWORD kind);

  // The first parameter for null, else the next one.
  static vqeCCodeParameter* Walk(vqeCCodeParameter* parameter);
  // 1 when the text consists only of letters, digits and "_".
  static int IsValidIdentifier(const char* text);

  const char* GetSection() const { return m_lpszSection; }
  const char* GetKey() const { return m_lpszKey; }
  const char* GetValue() const { return m_lpszValue; }
  DWORD GetKind() const { return m_dwKind; }

  static vqeCCodeParameter* m_lpFirst;  // newest first

 private:
  char m_szBuffer[32];
  const char* m_lpszSection;
  const char* m_lpszKey;
  const char* m_lpszValue;
  DWORD m_dwKind;
  vqeCCodeParameter* m_lpNext;
};

// The command line after the program name: up to 32 entries "section\key=value".
class TALVEK_API vqeCParCmd : public vqeCParBase {
 public:
  static constexpr int kMaxEntries = 32;
  static constexpr size_t kMaxToken = 1024;

  explicit vqeCParCmd(const char* arguments);
  int Exists(const char* section, const char* key) override;
  int GetEntryCount() const { return m_iCount; }

 protected:
  bool ReadText(const char* section, const char* key, std::string& text) override;

 private:
  void AddToken(const std::string& token);
  const std::string* Find(const char* section, const char* key) const;

  int m_iCount = 0;
  std::string m_Labels[kMaxEntries];
  std::string m_Values[kMaxEntries];
};

// The environment variable named "section\key".
class TALVEK_API vqeCParEnv : public vqeCParBase {
 public:
  vqeCParEnv() : vqeCParBase(kReadable) {}
  int Exists(const char* section, const char* key) override;

 protected:
  bool ReadText(const char* section, const char* key, std::string& text) override;
};

// The values compiled into the program as overrides (kind 1) or defaults (kind 0).
class TALVEK_API vqeCParCode : public vqeCParBase {
 public:
  explicit vqeCParCode(DWORD kind) : vqeCParBase(kReadable), m_dwKind(kind) {}
  int Exists(const char* section, const char* key) override;

 protected:
  bool ReadText(const char* section, const char* key, std::string& text) override;

 private:
  const vqeCCodeParameter* Find(const char* section, const char* key) const;
  DWORD m_dwKind;
};

// Registry values below a base key: a section is a subkey (the base key itself when empty).
class TALVEK_API vqeCParReg : public vqeCParBase {
 public:
  vqeCParReg(HKEY root, const char* baseKey);
  ~vqeCParReg() override;

  CString GetString(const char* section, const char* key, const char* def, int* found) override;
  LONG GetInt(const char* section, const char* key, LONG def, int* found) override;
  float GetFloat(const char* section, const char* key, float def, int* found) override;
  int GetBinary(const char* section, const char* key, unsigned char* buffer,
                DWORD* length) override;
  int SetString(const char* section, const char* key, const char* text) override;
  int SetInt(const char* section, const char* key, LONG value) override;
  int SetFloat(const char* section, const char* key, float value) override;
  int SetBinary(const char* section, const char* key, const unsigned char* bytes,
                DWORD length) override;
  // 1 when the key section\key exists below the base key (a key, not a value).
  int Exists(const char* section, const char* key) override;
  // Both: the value; a section only: the section key; neither: the base key itself.
  int Delete(const char* section, const char* key);

  HKEY GetRoot() const { return m_hRoot; }
  const char* GetBaseKey() const { return m_strBaseKey.c_str(); }

  static constexpr DWORD kMaxStringBytes = 4095;

 private:
  bool OpenSection(const char* section, bool forWriting);
  void CloseSection();
  bool Query(const char* section, const char* key, DWORD wantedType, unsigned char* data,
             DWORD* size);
  bool Store(const char* section, const char* key, DWORD type, const void* data, DWORD size);

  HKEY m_hRoot;
  std::string m_strBaseKey;
  HKEY m_hSection = nullptr;
  HKEY m_hBase = nullptr;
};

// An INI file found (in the current folder) when the device is created.
class TALVEK_API vqeCParIni : public vqeCParBase {
 public:
  static constexpr DWORD kReadBuffer = 65535;

  explicit vqeCParIni(const char* path);
  int Exists(const char* section, const char* key) override;
  // (section, key) removes the key, (section, null) the section; anything else gives 0.
  int Delete(const char* section, const char* key);

  const char* GetReadPath() {
    FindFile();
    return m_strReadPath.c_str();
  }
  const char* GetWritePath() {
    FindFile();
    return m_strWritePath.c_str();
  }

 protected:
  bool ReadText(const char* section, const char* key, std::string& text) override;
  bool WriteText(const char* section, const char* key, const char* text) override;

 private:
  void FindFile();

  std::string m_strPath;
  bool m_bFound = false;
  std::string m_strReadPath;
  std::string m_strWritePath;
};

// The store: six devices asked in index order 1 to 6.
class TALVEK_API vqeCPar : public vqeCParBase {
 public:
  static constexpr int kSlots = 8;

  vqeCPar();
  ~vqeCPar() override;
  vqeCPar(const vqeCPar&) = delete;
  vqeCPar& operator=(const vqeCPar&) = delete;

  CString GetString(const char* section, const char* key, const char* def, int* found) override;
  LONG GetInt(const char* section, const char* key, LONG def, int* found) override;
  float GetFloat(const char* section, const char* key, float def, int* found) override;
  virtual CString GetString(const char* section, const char* key);
  virtual LONG GetInt(const char* section, const char* key);
  virtual float GetFloat(const char* section, const char* key);
  int GetBinary(const char* section, const char* key, unsigned char* buffer,
                DWORD* length) override;
  int SetString(const char* section, const char* key, const char* text) override;
  int SetInt(const char* section, const char* key, LONG value) override;
  int SetFloat(const char* section, const char* key, float value) override;
  int SetBinary(const char* section, const char* key, const unsigned char* bytes,
                DWORD length) override;
  int Exists(const char* section, const char* key) override;

  vqeCParBase* GetDevice(int index) const;
  const char* GetDeviceName(int index) const;
  // The names of the devices that served the last operation, each followed by "\n"; "NO DEVICE"
  // when none did.
  CString GetLastOperDevices() const { return CString(m_strLastOper); }

  static vqeCPar* Default();
  static CString DefaultGetString(const char* section, const char* key);
  static LONG DefaultGetInt(const char* section, const char* key);
  static float DefaultGetFloat(const char* section, const char* key);
  static int DefaultGetBinary(const char* section, const char* key, unsigned char* buffer,
                              DWORD* length);
  static int DefaultSetString(const char* section, const char* key, const char* text);
  static int DefaultSetInt(const char* section, const char* key, LONG value);
  static int DefaultSetFloat(const char* section, const char* key, float value);
  static int DefaultSetBinary(const char* section, const char* key, const unsigned char* bytes,
                              DWORD length);

  // The application's identity: the name and sub-name the registry key and the INI path are
  // formed from.
  static CString GetApplicationName();
  static CString GetApplicationSubName();
  static void Reinitialize(const char* name, const char* subName);

  // The device names of the default store.
  static constexpr const char* kCommandLineName = "Command line";
  static constexpr const char* kEnvironmentName = "Envirnoment";
  static constexpr const char* kOverridesName = "Code overrides";
  static constexpr const char* kRegistryName = "Registry";
  static constexpr const char* kIniName = "INI file";
  static constexpr const char* kDefaultsName = "Code defaults";

 protected:
  // A store with no devices, for stores that register their own.
  struct Empty {};
  explicit vqeCPar(Empty);
  // Puts a device (the store takes ownership) and its name at an index; a device already there
  // is deleted.
  void RegisterDevice(vqeCParBase* device, int index, const char* name);
  // Told of every value the 2-argument Get forms did not find; does nothing.
  virtual void ClaimNoParam(const char* section, const char* key) {}

 private:
  template <typename Ask>
  bool AskReaders(Ask ask);
  template <typename Tell>
  int TellWriters(Tell tell);

  vqeCParBase* m_lpDevices[kSlots] = {};
  const char* m_lpszNames[kSlots] = {};
  std::string m_strLastOper;
};

// The store's own exception type.
class TALVEK_API vqeCParException : public CException {
 public:
  static constexpr int kUnspecified = 1;
  static constexpr int kCannotOpenIni = 2;

  explicit vqeCParException(int code = kUnspecified) : CException(TRUE), m_iCode(code) {}
  BOOL GetErrorMessage(char* buffer, UINT size, UINT* helpId = nullptr) const override;
  int GetCode() const { return m_iCode; }

 private:
  int m_iCode;
};

// The command line after the program name: after the closing quote when it starts with one,
// else after the first space; empty when there is no such text.
TALVEK_API std::string vqeiCommandLineArguments(const char* commandLine);
