#pragma once
// The last net under a program's main: an exception that nothing else caught becomes one line on
// standard error naming the program and the error, and a failing exit status, never an abort.
#include "talvek/plat/api.h"

namespace plat::sys {

// The exit status of a program stopped by an exception nobody caught.
constexpr int kUnexpectedErrorExit = 70;

// Called inside a catch block: describes the exception being handled on standard error and
// returns kUnexpectedErrorExit. Engine exceptions (thrown as pointers) are deleted.
TALVEK_API int ReportEscapedException(const char* program);

template <typename Body>
int GuardedMain(const char* program, Body body) {
  try {
    return body();
  } catch (...) {
    return ReportEscapedException(program);
  }
}

}  // namespace plat::sys
