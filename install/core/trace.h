#pragma once
// The installer's two kinds of output: trace lines for the engine log (written only while a
// debugger is attached, like every installer trace), and step lines for a run without a window,
// which a listener prints.
#include <functional>
#include <string>

void InstallTrace(const char* format, ...) __attribute__((format(printf, 1, 2)));

// One step of an unattended run: what was done, and whether it worked.
using StepListener = std::function<void(bool ok, const std::string& line)>;
void SetStepListener(StepListener listener);
void ReportStep(bool ok, const char* format, ...) __attribute__((format(printf, 2, 3)));
