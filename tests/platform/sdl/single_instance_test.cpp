/*
 * Checks the channel that keeps one copy of the game running per class and window name. The first
 * Claim wins; a refused copy signals the first, which takes that request exactly once. Destroying
 * the holding channel, or releasing the game-wide claim, lets a new copy claim.
 */
#include "talvek/sdl/single_instance.h"

#include <gtest/gtest.h>

#include "talvek/sdl/window.h"

namespace {

TEST(SingleInstance, SecondCopyIsRefusedAndItsRequestReachesTheFirst) {
  auto first = plat::sdl::MakeLocalInstanceChannel("StormReach", "StormReach");
  auto second = plat::sdl::MakeLocalInstanceChannel("StormReach", "StormReach");
  ASSERT_TRUE(first->Claim());
  EXPECT_FALSE(first->TakeRaiseRequest());
  EXPECT_FALSE(second->Claim());
  EXPECT_TRUE(second->SignalFirst());
  EXPECT_TRUE(first->TakeRaiseRequest());
  EXPECT_FALSE(first->TakeRaiseRequest());
}

TEST(SingleInstance, OtherNamesAndReleasedClaimsDoNotBlock) {
  auto first = plat::sdl::MakeLocalInstanceChannel("StormReach", "StormReach");
  ASSERT_TRUE(first->Claim());
  auto other = plat::sdl::MakeLocalInstanceChannel("Ordo Class", "Storm Reach");
  EXPECT_TRUE(other->Claim());
  // Destroying the channel that holds the claim frees the name for a new channel.
  first.reset();
  auto again = plat::sdl::MakeLocalInstanceChannel("StormReach", "StormReach");
  EXPECT_TRUE(again->Claim());
}

TEST(SingleInstance, GameCheckRefusesTheSecondCopyUntilReleased) {
  // ClaimSingleInstance holds the claim until ReleaseSingleInstance, so the second channel is
  // refused even though the test keeps no handle to the first.
  ASSERT_TRUE(plat::sdl::ClaimSingleInstance(
      plat::sdl::MakeLocalInstanceChannel("StormReach", "StormReach")));
  EXPECT_FALSE(plat::sdl::ClaimSingleInstance(
      plat::sdl::MakeLocalInstanceChannel("StormReach", "StormReach")));
  plat::sdl::ReleaseSingleInstance();
  EXPECT_TRUE(plat::sdl::ClaimSingleInstance(
      plat::sdl::MakeLocalInstanceChannel("StormReach", "StormReach")));
  plat::sdl::ReleaseSingleInstance();
}

}  // namespace
