#pragma once
// Whole runs of the game for the demo tests: headless, on the staged game data, with the clock
// in step mode. A run either records the input a FlightBot gives it, or plays a demo back as a
// timedemo; after every logic tick the caller looks at the world and says whether to go on.
#include <functional>
#include <string>
#include <vector>

class FlightBot;

// The staged game's data folder (the build's data, levels and assets).
std::string StagedData();

// Called after each logic tick (between levels too); false ends the run.
using TickWatch = std::function<bool()>;

// The input words a pilot gives for the next tick.
using InputSource = std::function<std::vector<std::string>()>;

// Records a run of level `level` (seed 1) flown by `input` into `demoFile`, for at most
// `maxTicks`.
bool RecordRun(const std::string& demoFile, int level, const InputSource& input, const TickWatch& watch,
               long maxTicks);
// Records a run flown by `bot` into `demoFile` (level 1, seed 1), for at most `maxTicks`.
bool RecordFlight(const std::string& demoFile, FlightBot& bot, const TickWatch& watch, long maxTicks);
// Plays `demoFile` back without waiting.
bool PlayFlight(const std::string& demoFile, const TickWatch& watch);
