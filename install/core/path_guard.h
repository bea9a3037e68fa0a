#pragma once
// Paths read from the install lists and the uninstall data are outside input: nothing is written
// or removed on their strength unless they stay inside the folders that operation may touch.
#include <string>
#include <string_view>

// A path below some folder given as text: not absolute, no drive, no ".." component.
bool IsPlainRelativePath(std::string_view path);
// Whether `path` is `folder` itself or lies below it, both as written (no ".." in `path`) and
// on disk: every existing folder on the way is followed through symbolic links and must stay
// inside the folder's real place. The last component itself is not followed, so a symbolic link
// there is judged (and removed) as the link.
bool IsInsideFolder(const std::string& folder, const std::string& path);
bool IsStrictlyInsideFolder(const std::string& folder, const std::string& path);
