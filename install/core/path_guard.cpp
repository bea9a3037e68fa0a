/*
 * Rejects paths that are absolute, carry a drive letter or climb with a ".." component.
 */
#include "path_guard.h"

#include "talvek/plat/fs.h"

bool IsPlainRelativePath(std::string_view path) {
  return !plat::fs::IsAbsolute(path) && !plat::fs::HasDriveLetter(path) &&
         !plat::fs::HasParentComponent(path);
}
