#pragma once
// The command line of the volume tool.
#include <string>
#include <vector>

namespace voltool {

enum class Command { None, Create, Append, List, Extract, Test, Help };

struct Options {
  Command command = Command::None;
  std::string archive;               // the volume, or the program a volume is appended to
  std::vector<std::string> paths;    // files and folders to pack, or names to extract
  std::string destination;           // -C DIR of extract
  int packType = 2;                  // --level: 0 stored, 1 fast, 2 default, 3 best
};

// Reads the arguments after the program name. False with a message naming the problem when they
// do not form a command.
bool ParseOptions(const std::vector<std::string>& arguments, Options& options, std::string& error);

const char* UsageText();

}  // namespace voltool
