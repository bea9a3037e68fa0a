// vol: the volume tool for people who build and mod the game.
#include <cstdio>
#include <string>
#include <vector>

#include "commands.h"
#include "options.h"
#include "output.h"
#include "talvek/plat/guarded_main.h"

// Parses the arguments and runs one command; the returned value becomes the exit status (kSuccess,
// kFailure or kUsage).
static int RunProgram(int argc, char** argv) {
  std::vector<std::string> arguments;
  // argv[0] is skipped; every argument is converted to engine text before parsing, so later steps
  // never see terminal encoding.
  for (int i = 1; i < argc; ++i) arguments.push_back(voltool::FromTerminal(argv[i]));
  voltool::Options options;
  std::string problem;
  // The hint goes straight to stderr after Error has flushed stdout.
  if (!voltool::ParseOptions(arguments, options, problem)) {
    voltool::Error(problem);
    std::fprintf(stderr, "Try 'vol --help'.\n");
    return voltool::kUsage;
  }
  switch (options.command) {
    case voltool::Command::Help:
      std::fputs(voltool::UsageText(), stdout);
      return voltool::kSuccess;
    case voltool::Command::Create:
    case voltool::Command::Append:
      // Create and Append share Pack, which reads options.command to choose between them.
      return voltool::Pack(options);
    case voltool::Command::List:
      return voltool::List(options);
    case voltool::Command::Extract:
      return voltool::Extract(options);
    case voltool::Command::Test:
      return voltool::Test(options);
    // CheckOperands already rejects None, so this case only completes the switch; falling out
    // returns kUsage.
    case voltool::Command::None:
      break;
  }
  return voltool::kUsage;
}

int main(int argc, char** argv) {
  // RunProgram runs inside GuardedMain, and GuardedMain's result is returned as the exit status.
  return plat::sys::GuardedMain("vol", [&] { return RunProgram(argc, argv); });
}
