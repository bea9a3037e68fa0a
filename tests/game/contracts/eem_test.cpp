/*
 * TickClock hands out one tick per 1/24 s of the time it is given, caps the ticks owed after a
 * stall, and can be resynchronised or stopped. In step mode, Eem::read alternates a tick (1) with
 * a drawn frame (0), and each tick begins a new input tick in which keys struck before it become
 * visible. Eem and the input are shared, so each test restores step mode, stops the clock and
 * clears input.
 */
#include "murrel/eem.h"

#include <gtest/gtest.h>

#include "murrel/input.h"
#include "murrel/input_state.h"
#include "murrel/tick_clock.h"

namespace {

constexpr int64_t kSecond = 1'000'000'000;

TEST(TickClock, GivesTwentyFourTicksPerSecond) {
  murrel::TickClock clock;
  clock.Start(0);
  int ticks = 0;
  // Steps of 1 ms over 0 to 1 s inclusive.
  for (int64_t t = 0; t <= kSecond; t += kSecond / 1000)
    while (clock.TakeDueTick(t)) ++ticks;
  EXPECT_EQ(ticks, 24);
  EXPECT_FALSE(clock.TakeDueTick(kSecond)) << "one answer per due tick";
}

TEST(TickClock, CatchUpAfterAStallIsBounded) {
  murrel::TickClock clock;
  clock.Start(0);
  int burst = 0;
  while (clock.TakeDueTick(10 * kSecond)) ++burst;
  EXPECT_EQ(burst, murrel::TickClock::kMaxOwedTicks);
  // Afterwards the rate is normal again: one tick per 1/24 s.
  EXPECT_FALSE(clock.TakeDueTick(10 * kSecond + kSecond / 48));
  EXPECT_TRUE(clock.TakeDueTick(10 * kSecond + kSecond / 24 + 1));
}

TEST(TickClock, ResynchronisingDropsOwedTicksAndStoppedClocksGiveNone) {
  murrel::TickClock clock;
  clock.Start(0);
  clock.Resynchronise(3 * kSecond);
  // Resynchronising at 3 s leaves nothing owed; the next tick comes just after 3 s + 1/24 s.
  EXPECT_FALSE(clock.TakeDueTick(3 * kSecond));
  EXPECT_TRUE(clock.TakeDueTick(3 * kSecond + kSecond / 24 + 1));
  clock.Stop();
  EXPECT_FALSE(clock.TakeDueTick(100 * kSecond));
}

TEST(Eem, StepModeAlternatesTickAndFrame) {
  Eem::set_step_mode(true);
  Eem::start();
  std::vector<int> answers;
  for (int i = 0; i < 8; ++i) answers.push_back(Eem::read());
  EXPECT_EQ(answers, (std::vector<int>{1, 0, 1, 0, 1, 0, 1, 0}));
  EXPECT_EQ(Eem::ticks(), 4);
  Eem::stop();
  EXPECT_EQ(Eem::read(), 0) << "a stopped clock gives no ticks";
  Eem::complete();
  Eem::start();
  EXPECT_EQ(Eem::read(), 1) << "the clock runs again after complete, stop and start";
  EXPECT_EQ(Eem::ticks(), 1);
  Eem::stop();
  Eem::set_step_mode(false);
}

TEST(Eem, EveryTickStartsANewInputTick) {
  Eem::set_step_mode(true);
  Eem::start();
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_F12;
  murrel::Input().OnEvent(key);
  // Key 12 is F12.
  EXPECT_EQ(Kbd::struck(12), 0) << "not visible before the tick begins";
  ASSERT_EQ(Eem::read(), 1);
  EXPECT_EQ(Kbd::struck(12), 1);
  EXPECT_EQ(Eem::read(), 0);
  EXPECT_EQ(Kbd::struck(12), 1) << "a drawn frame does not end the tick";
  ASSERT_EQ(Eem::read(), 1);
  // The next tick starts a fresh input tick, which clears the strike.
  EXPECT_EQ(Kbd::struck(12), 0);
  Eem::stop();
  Eem::set_step_mode(false);
  murrel::Input().Clear();
}

}  // namespace
