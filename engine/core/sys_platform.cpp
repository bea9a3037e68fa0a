// The platform family. The programs run on a protected multi-user system, which is what the
// answer "NT" stands for (privileges before a restart, delayed file replacement).
#include "talvek/system.h"

int vqeIsWindowsNT() { return 1; }
