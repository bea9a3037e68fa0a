/*
 * Writes a one-line message naming the escaped exception to stderr and returns
 * kUnexpectedErrorExit as the exit status.
 */
#include "talvek/plat/guarded_main.h"

#include <cstdio>
#include <exception>

#include "talvek/plat/mfc/exception.h"

namespace plat::sys {

int ReportEscapedException(const char* program) {
  char text[512] = "an unknown exception";
  try {
    // Rethrows the active exception to learn its type, so this must run inside a catch handler.
    throw;
  } catch (const std::exception& error) {
    std::snprintf(text, sizeof text, "%s", error.what());
  } catch (CException* error) {
    if (error != nullptr) {
      if (!error->GetErrorMessage(text, sizeof text)) std::snprintf(text, sizeof text, "an engine error");
      error->Delete();
    }
  } catch (...) {
  }
  std::fprintf(stderr, "%s: stopped by an unexpected error: %s\n", program, text);
  std::fflush(stderr);
  return kUnexpectedErrorExit;
}

}  // namespace plat::sys
