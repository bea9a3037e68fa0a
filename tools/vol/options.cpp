/*
 * Turns the argument list into an Options value in one left-to-right pass. ParseOptions first
 * recognises --help/-h, "--", --level and -C, rejects any other word starting with a dash, and
 * fills operands by position: command word, then archive, then paths. After the pass it checks
 * that --level goes only with create or append, then hands over to CheckOperands, which enforces
 * each command's operand counts and keeps -C to extract. Every failure puts a message in error and
 * returns false, possibly leaving Options partly filled.
 */
#include "options.h"

#include <charconv>

namespace voltool {
namespace {

// Only these five words name a command; Help is reached through --help or -h alone, so "vol help"
// is an unknown command. On an unknown word, command is left unchanged.
bool CommandFromWord(const std::string& word, Command& command) {
  if (word == "create") command = Command::Create;
  else if (word == "append") command = Command::Append;
  else if (word == "list") command = Command::List;
  else if (word == "extract") command = Command::Extract;
  else if (word == "test") command = Command::Test;
  else return false;
  return true;
}

// from_chars must consume the whole text and land in 0..3. "2" gives 2, "2x" stops early so ptr
// misses the end, "-1" parses but is out of range, and "" sets an error code. All three get the
// same message, and packType is written only on success.
bool ParseLevel(const std::string& text, int& packType, std::string& error) {
  int value = -1;
  auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec != std::errc() || result.ptr != text.data() + text.size() || value < 0 ||
      value > 3) {
    error = "--level takes 0 (stored), 1 (fast), 2 (default) or 3 (best), not \"" + text + "\"";
    return false;
  }
  packType = value;
  return true;
}

// Takes an option and its value, "--level 3", "--level=3" or "-C DIR"; false when `arg` is not
// this option.
bool TakeValue(const std::vector<std::string>& args, size_t& i, const std::string& option,
               std::string& value, bool& missing) {
  const std::string& arg = args[i];
  missing = false;
  // Separate form: the value is the next argument and i is advanced past it, so the caller's loop
  // skips it. With nothing after the option, missing is set but true is still returned, so the
  // caller reports a missing value rather than an unknown option.
  if (arg == option) {
    if (i + 1 >= args.size()) {
      missing = true;
      return true;
    }
    value = args[++i];
    return true;
  }
  // The "=" form is tried only for options longer than two characters: "--level=3" gives "3", but
  // "-C=dir" is not taken and later fails as an unknown option. "--level=" yields an empty value
  // that ParseLevel rejects.
  if (option.size() > 2 && arg.rfind(option + "=", 0) == 0) {
    value = arg.substr(option.size() + 1);
    return true;
  }
  return false;
}

// Runs only after every argument is read, so operand counts are judged on the complete command
// line.
bool CheckOperands(const Options& options, std::string& error) {
  switch (options.command) {
    case Command::None:
      error = "no command given";
      return false;
    case Command::Create:
    case Command::Append:
      if (options.archive.empty() || options.paths.empty()) {
        error = options.command == Command::Create ? "create needs an archive and at least one path"
                                                   : "append needs a program and at least one path";
        return false;
      }
      break;
    case Command::List:
    case Command::Test:
      // Extra operands land in paths, so "vol list a.vol x" fails here.
      if (options.archive.empty() || !options.paths.empty()) {
        error = "list and test take exactly one archive";
        return false;
      }
      break;
    case Command::Extract:
      // Extract accepts zero names, meaning every entry.
      if (options.archive.empty()) {
        error = "extract needs an archive";
        return false;
      }
      break;
    case Command::Help:
      break;
  }
  // Checked after the per-command checks, so a command with both wrong operands and -C reports the
  // operand problem.
  if (!options.destination.empty() && options.command != Command::Extract) {
    error = "-C is only for extract";
    return false;
  }
  return true;
}

}  // namespace

bool ParseOptions(const std::vector<std::string>& args, Options& options, std::string& error) {
  // packType already holds 2 by default, so this flag is the only way to tell an explicit --level
  // from the default.
  bool levelGiven = false;
  bool onlyOperands = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    std::string value;
    bool missing = false;
    // Returns at once, skipping CheckOperands and later arguments, so "vol list --help" prints
    // usage even without an archive.
    if (!onlyOperands && (arg == "--help" || arg == "-h")) {
      options.command = Command::Help;
      return true;
    }
    // After "--" every word is an operand, even "-C" or "--help", so files with such names can be
    // packed.
    if (!onlyOperands && arg == "--") {
      onlyOperands = true;
      continue;
    }
    if (!onlyOperands && TakeValue(args, i, "--level", value, missing)) {
      if (missing) {
        error = "--level needs a value";
        return false;
      }
      if (!ParseLevel(value, options.packType, error)) return false;
      levelGiven = true;
      continue;
    }
    if (!onlyOperands && TakeValue(args, i, "-C", value, missing)) {
      if (missing || value.empty()) {
        error = "-C needs a folder";
        return false;
      }
      options.destination = value;
      continue;
    }
    // The size check lets a lone "-" through as an operand.
    if (!onlyOperands && arg.size() > 1 && arg[0] == '-') {
      error = "unknown option \"" + arg + "\"";
      return false;
    }
    // Options may come before the command word, as in "vol --level 3 create a.vol x".
    if (options.command == Command::None) {
      if (!CommandFromWord(arg, options.command)) {
        error = "unknown command \"" + arg + "\"";
        return false;
      }
    } else if (options.archive.empty()) {
      options.archive = arg;
    } else {
      options.paths.push_back(arg);
    }
  }
  // Done after the loop because --level may precede the command word.
  if (levelGiven && options.command != Command::Create && options.command != Command::Append) {
    error = "--level is only for create and append";
    return false;
  }
  return CheckOperands(options, error);
}

const char* UsageText() {
  return "usage: vol COMMAND ARCHIVE [ARGUMENTS]\n"
         "\n"
         "Builds, lists, extracts and checks the engine's volume archives.\n"
         "\n"
         "commands:\n"
         "  create ARCHIVE PATH...         pack files and folders (folders recursively) into a new\n"
         "                                 volume; names are stored as given, relative to the\n"
         "                                 current folder\n"
         "  append PROGRAM PATH...         append a volume holding the files to the end of PROGRAM\n"
         "                                 (the program still runs and finds its own volume)\n"
         "  list ARCHIVE                   show name, size, packed size, method and time of each\n"
         "                                 entry\n"
         "  extract ARCHIVE [-C DIR] [NAME...]\n"
         "                                 unpack every entry, or the named ones, below DIR\n"
         "                                 (default: the current folder)\n"
         "  test ARCHIVE                   read every block, check stored CRCs and inflate every\n"
         "                                 compressed block; exit status 0 only when all are sound\n"
         "\n"
         "options:\n"
         "  --level N    packing of create and append: 0 stored, 1 fast, 2 default (the default),\n"
         "               3 best\n"
         "  -C DIR       destination folder of extract\n"
         "  --help       show this text\n"
         "\n"
         "exit status: 0 success, 1 the archive or a file could not be processed, 2 bad usage\n";
}

}  // namespace voltool
