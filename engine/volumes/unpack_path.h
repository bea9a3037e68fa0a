#pragma once
// Where an entry of a volume is unpacked to. The stored path is outside data, so a path that could
// leave the destination folder is refused: an absolute path, a path with a drive, or one that
// climbs with "..".
#include <string>

namespace talvek::vol {

// Removes a run of leading dots followed by separators (".\x", "..\x"), which the packer kept from
// a relative source path.
std::string StripLeadingDots(const std::string& path);

// True when the path stays below the folder it is appended to: not empty, not absolute, no drive
// and no ".." component.
bool IsContainedPath(const std::string& path);

// The unpack target of a stored source path: destFolder (or ".") + "\" + the path, with leading
// dots stripped when a destination folder is given. False when the path is refused.
bool UnpackTarget(const std::string& sourcePath, const char* destFolder, std::string& target);

}  // namespace talvek::vol
