/*
 * Page-level memory helpers for Linux: reserving address space without access, then committing,
 * decommitting and protecting whole pages; reading memory that may be unmapped; running a routine
 * with memory faults caught; and making the program's mapped image private. Commit, Decommit and
 * Protect all round their range outward to whole system pages with PageSpan. RunGuarded installs a
 * SIGSEGV/SIGBUS handler that jumps back through a per-thread jump buffer, and it restores the
 * outer buffer, so calls can nest. DetachFromMedium reads /proc/self/maps and rewrites each page
 * of the executable's mappings so the process holds its own copy.
 */
#include "talvek/plat/vm.h"

#include <setjmp.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace plat::vm {
namespace {

size_t SystemPage() {
  // The masks in PageSpan need this to be a power of two, as system page sizes are.
  static const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  return page;
}

// Rounds [address, address + bytes) outward to whole system pages.
void PageSpan(const void* address, size_t bytes, uintptr_t& start, size_t& length) {
  size_t page = SystemPage();
  uintptr_t begin = reinterpret_cast<uintptr_t>(address);
  // Example with 4096-byte pages: address 0x1010 with 0x20 bytes gives start 0x1000 and length
  // 0x1000, while 0x1FF0 with 0x20 bytes crosses a page boundary and gives length 0x2000. Zero
  // bytes at an unaligned address still cover that address's page.
  start = begin & ~(page - 1);
  uintptr_t end = (begin + bytes + page - 1) & ~(page - 1);
  length = end - start;
}

struct Mapping {
  uintptr_t begin = 0;
  uintptr_t end = 0;
  std::string perms;
  std::string path;
};

// Parses each line of /proc/self/maps as start and end addresses and permissions, skips the
// offset, device and inode, and takes the rest of the line as the path with trailing newline and
// spaces removed. Lines that do not yield the first three fields are skipped.
std::vector<Mapping> ReadMappings() {
  std::vector<Mapping> result;
  FILE* maps = std::fopen("/proc/self/maps", "r");
  if (!maps) return result;
  char line[4096];
  while (std::fgets(line, sizeof line, maps)) {
    Mapping m;
    char perms[8] = {};
    unsigned long begin = 0, end = 0;
    int pathStart = 0;
    if (std::sscanf(line, "%lx-%lx %7s %*s %*s %*s %n", &begin, &end, perms, &pathStart) < 3)
      continue;
    m.begin = begin;
    m.end = end;
    m.perms = perms;
    m.path = line + pathStart;
    while (!m.path.empty() && (m.path.back() == '\n' || m.path.back() == ' ')) m.path.pop_back();
    result.push_back(m);
  }
  std::fclose(maps);
  return result;
}

// Maps the first three characters of a maps permission string such as "r-xp" to PROT flags.
int ProtectionOf(const std::string& perms) {
  int prot = PROT_NONE;
  if (perms.size() > 0 && perms[0] == 'r') prot |= PROT_READ;
  if (perms.size() > 1 && perms[1] == 'w') prot |= PROT_WRITE;
  if (perms.size() > 2 && perms[2] == 'x') prot |= PROT_EXEC;
  return prot;
}

// Whole pages of the image are read and written back, across object bounds on purpose.
__attribute__((no_sanitize("address"))) void TouchPages(uintptr_t begin, uintptr_t end) {
  for (uintptr_t page = begin; page < end; page += SystemPage()) {
    volatile uint32_t* word = reinterpret_cast<volatile uint32_t*>(page);
    // Reading a word and storing the same value back leaves the data unchanged, but it makes the
    // kernel give this process its own copy of a private page; volatile keeps both accesses from
    // being removed.
    uint32_t value = *word;
    *word = value;
  }
}

// Pages below skipBelow are left alone. A writable private mapping is touched directly and a
// mapping with no access is left as it is. Any other mapping is made writable for the touch, then
// set back to its old protection. Returns false when either mprotect fails.
bool DetachMapping(const Mapping& m, uintptr_t skipBelow) {
  uintptr_t begin = m.begin < skipBelow ? skipBelow : m.begin;
  if (begin >= m.end) return true;
  int old = ProtectionOf(m.perms);
  if ((old & PROT_WRITE) && m.perms.size() > 3 && m.perms[3] == 'p') {
    TouchPages(begin, m.end);
    return true;
  }
  if (old == PROT_NONE) return true;
  if (mprotect(reinterpret_cast<void*>(begin), m.end - begin, PROT_READ | PROT_WRITE | old) != 0)
    return false;
  TouchPages(begin, m.end);
  return mprotect(reinterpret_cast<void*>(begin), m.end - begin, old) == 0;
}

// The jump buffer of this thread's innermost RunGuarded call; null while no guarded routine runs.
thread_local sigjmp_buf* t_guardJump = nullptr;

// Outside a guarded routine, the default actions are restored and SIGSEGV is raised again, so the
// process stops as it would have without this handler.
void OnFault(int) {
  if (t_guardJump) siglongjmp(*t_guardJump, 1);
  signal(SIGSEGV, SIG_DFL);
  signal(SIGBUS, SIG_DFL);
  raise(SIGSEGV);
}

}  // namespace

// Returns true when the routine returned normally and false when it hit SIGSEGV or SIGBUS. The
// handlers are process-wide while the call lasts, and the previous ones are put back afterwards.
// sigsetjmp with a nonzero second argument saves the signal mask, and the jump out of the handler
// restores it.
bool RunGuarded(void (*routine)(void*), void* context) {
  struct sigaction action {}, oldSegv{}, oldBus{};
  action.sa_handler = OnFault;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_NODEFER;
  sigaction(SIGSEGV, &action, &oldSegv);
  sigaction(SIGBUS, &action, &oldBus);
  sigjmp_buf jump;
  sigjmp_buf* outer = t_guardJump;
  bool completed = false;
  // completed is set only on the normal path; after a jump, sigsetjmp returns 1 and completed
  // stays false.
  if (sigsetjmp(jump, 1) == 0) {
    t_guardJump = &jump;
    routine(context);
    completed = true;
  }
  t_guardJump = outer;
  sigaction(SIGSEGV, &oldSegv, nullptr);
  sigaction(SIGBUS, &oldBus, nullptr);
  return completed;
}

void* Reserve(size_t bytes) {
  // PROT_NONE with MAP_NORESERVE reserves address space only; Commit later makes parts of it
  // usable.
  void* base = mmap(nullptr, bytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  return base == MAP_FAILED ? nullptr : base;
}

bool Release(void* base, size_t bytes) { return base && munmap(base, bytes) == 0; }

bool Commit(void* address, size_t bytes) {
  uintptr_t start;
  size_t length;
  PageSpan(address, bytes, start, length);
  return mprotect(reinterpret_cast<void*>(start), length, PROT_READ | PROT_WRITE) == 0;
}

bool Decommit(void* address, size_t bytes) {
  uintptr_t start;
  size_t length;
  PageSpan(address, bytes, start, length);
  void* begin = reinterpret_cast<void*>(start);
  // Fresh anonymous pages replace the old ones: memory goes back and reads as zero later.
  void* fresh = mmap(begin, length, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_FIXED,
                     -1, 0);
  // MAP_FIXED maps exactly at begin, so success shows as a returned address equal to begin.
  return fresh == begin;
}

bool Protect(void* address, size_t bytes, bool readOnly) {
  uintptr_t start;
  size_t length;
  PageSpan(address, bytes, start, length);
  int prot = readOnly ? PROT_READ : PROT_READ | PROT_WRITE;
  return mprotect(reinterpret_cast<void*>(start), length, prot) == 0;
}

// process_vm_readv on this same process copies memory through the kernel, so an unreadable address
// returns an error or a short count instead of faulting. Zero bytes succeed even for a null
// address.
bool SafeRead(const void* address, void* out, size_t bytes) {
  if (bytes == 0) return true;
  if (address == nullptr) return false;
  iovec local{out, bytes};
  iovec remote{const_cast<void*>(address), bytes};
  ssize_t got = process_vm_readv(getpid(), &local, 1, &remote, 1, 0);
  return got == static_cast<ssize_t>(bytes);
}

// Tests in 256-byte chunks through a stack buffer, so a range of any length can be checked without
// allocating.
bool IsReadable(const void* address, size_t bytes) {
  unsigned char scratch[256];
  const unsigned char* at = static_cast<const unsigned char*>(address);
  while (bytes > 0) {
    size_t chunk = bytes < sizeof scratch ? bytes : sizeof scratch;
    if (!SafeRead(at, scratch, chunk)) return false;
    at += chunk;
    bytes -= chunk;
  }
  return true;
}

// Finds the running executable's path, then detaches every mapping of that path, stopping at the
// first failure.
bool DetachFromMedium() {
  char exe[4096];
  ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
  if (n <= 0) return false;
  exe[n] = '\0';
  std::vector<Mapping> maps = ReadMappings();
  uintptr_t headersEnd = 0;
  for (const Mapping& m : maps) {
    if (m.path != exe) continue;
    // The first mapping listed for the file sets where the shared page ends; /proc/self/maps lists
    // mappings in address order.
    if (headersEnd == 0) headersEnd = m.begin + SystemPage();  // the ELF headers stay shared
    if (!DetachMapping(m, headersEnd)) return false;
  }
  return true;
}

}  // namespace plat::vm
