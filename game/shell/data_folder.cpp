/*
 * Chooses the data folder: first from the options, then from candidates relative to the program's
 * own location, each checked to exist.
 */
#include "shell/data_folder.h"

#include "talvek/plat/fs.h"
#include "talvek/plat/sys.h"

// The build gives the installed data folder's path relative to the installed program.
#ifndef TALVEK_INSTALLED_DATA_FOLDER
#define TALVEK_INSTALLED_DATA_FOLDER ""
#endif

namespace {

std::string ProgramFolder() {
  std::string program = plat::sys::ExecutablePath();
  // Keeps the path up to and including the last slash. With no slash, find_last_of gives npos and
  // npos + 1 wraps to 0, so the folder is empty.
  return program.substr(0, program.find_last_of('/') + 1);
}

}  // namespace

std::string DataFolderFor(const Options& options) {
  if (!options.dataFolder.empty()) return options.dataFolder;
  std::string folder = ProgramFolder();
  std::string beside = folder + "data";
  if (plat::fs::IsDirectory(beside)) return beside;
  std::string installed = TALVEK_INSTALLED_DATA_FOLDER;
  // An empty build setting skips the installed candidate.
  if (!installed.empty() && plat::fs::IsDirectory(folder + installed)) return folder + installed;
  return {};
}
