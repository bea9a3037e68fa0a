#pragma once
// The engine's time base: set up first at library load, calibrated right after.
namespace talvek::timebase {
void Startup();
}
