// The animation operations as a table: the operation, the sprite's frame count, where the
// frame starts, the delay and the answers of successive calls.
#include <gtest/gtest.h>

#include "world/animation.h"
#include "world_test_support.h"

namespace {

using world_test::WorldTest;

// Selects which animation function Call runs for a case.
enum class Op { Forward, Loop, Back, BackLoop, Toward, PingPong, PingPongFull };

// One table row: a sprite with `frames` frames, the object starting on `start`, and the expected
// frame and answer after each call in turn.
struct AnimCase {
  const char* name;
  Op op;
  int frames;
  int start;
  int delay;
  int target;  // Toward: target; PingPong: low
  int high;    // PingPong
  std::vector<std::pair<int, bool>> steps;  // frame and answer after each call
};

// Makes gtest print a failing case by its name instead of its raw bytes.
void PrintTo(const AnimCase& c, std::ostream* out) { *out << c.name; }

class Animation : public WorldTest, public testing::WithParamInterface<AnimCase> {};

// Dispatches on the case's operation. For PingPong, `target` serves as the low frame.
bool Call(Obj* obj, const AnimCase& c) {
  switch (c.op) {
    case Op::Forward: return AnimForward(obj, c.delay);
    case Op::Loop: return AnimLoop(obj, c.delay);
    case Op::Back: return AnimBack(obj, c.delay);
    case Op::BackLoop: return AnimBackLoop(obj, c.delay);
    case Op::Toward: return AnimToward(obj, c.target, c.delay);
    case Op::PingPong: return AnimPingPong(obj, c.target, c.high, c.delay);
    case Op::PingPongFull: return AnimPingPongFull(obj, c.delay);
  }
  return false;
}

// Sprite 1 gets c.frames frames, and the object starts on c.start. Each call is then checked
// against its row, with the call number shown on failure.
TEST_P(Animation, StepsAndAnswers) {
  const AnimCase& c = GetParam();
  PutSprite(1, world_test::MakeSprite(c.frames));
  Obj obj;
  obj.sprite = 1;
  obj.frame = c.start;
  for (size_t i = 0; i < c.steps.size(); ++i) {
    bool answer = Call(&obj, c);
    EXPECT_EQ(obj.frame, c.steps[i].first) << "call " << i + 1;
    EXPECT_EQ(answer, c.steps[i].second) << "call " << i + 1;
  }
}

// Examples from the table. With delay 2, frame 0 shows for the start and two calls, so the frame
// becomes 1 on call 3; on 2 frames the answer turns true on call 6. A delay of -2 jumps two frames
// per call and stops at the last frame. Loop answers true on the call that wraps. A Toward target
// of 9 on 5 frames counts as 0.
INSTANTIATE_TEST_SUITE_P(
    Table, Animation,
    testing::Values(
        AnimCase{"ForwardNoDelayHoldsAtTheEnd", Op::Forward, 3, 0, 0, 0, 0,
                 {{1, false}, {2, false}, {2, true}, {2, true}}},
        AnimCase{"ForwardDelayTwoHoldsEachFrameThreeTicks", Op::Forward, 2, 0, 2, 0, 0,
                 {{0, false}, {0, false}, {1, false}, {1, false}, {1, false}, {1, true}}},
        AnimCase{"ForwardNegativeDelaySkipsFrames", Op::Forward, 6, 0, -2, 0, 0, {{2, false}, {4, false}, {5, true}}},
        AnimCase{"LoopWrapsToZeroAfterShowingTheLast", Op::Loop, 3, 1, 0, 0, 0, {{2, false}, {0, true}, {1, false}}},
        AnimCase{"LoopOnOneFrameIsDoneEveryStep", Op::Loop, 1, 0, 0, 0, 0, {{0, true}, {0, true}, {0, true}}},
        AnimCase{"BackHoldsAtZero", Op::Back, 4, 2, 0, 0, 0, {{1, false}, {0, false}, {0, true}}},
        AnimCase{"BackLoopWrapsToTheLast", Op::BackLoop, 4, 1, 0, 0, 0, {{0, false}, {3, true}, {2, false}}},
        AnimCase{"LoopWithDelayHoldsTheLastFrameItsTime", Op::Loop, 2, 1, 1, 0, 0, {{1, false}, {0, true}, {0, false}, {1, false}}},
        AnimCase{"TowardAlreadyThereIsDone", Op::Toward, 5, 3, 2, 3, 0, {{3, true}}},
        AnimCase{"TowardUpArrives", Op::Toward, 5, 1, 0, 3, 0, {{2, false}, {3, true}}},
        AnimCase{"TowardDownArrives", Op::Toward, 5, 4, 0, 2, 0, {{3, false}, {2, true}}},
        AnimCase{"TowardOutsideTheFramesMeansZero", Op::Toward, 5, 2, 0, 9, 0, {{1, false}, {0, true}}},
        AnimCase{"TowardNegativeDelayStopsOnTheTarget", Op::Toward, 9, 0, -3, 4, 0, {{3, false}, {4, true}}},
        AnimCase{"PingPongTurnsAtBothEnds", Op::PingPong, 5, 1, 0, 1, 3, {{2, false}, {3, true}, {2, false}, {1, true}, {2, false}}},
        AnimCase{"PingPongHighOutsideMeansTheLast", Op::PingPong, 3, 1, 0, 0, 99, {{2, true}, {1, false}, {0, true}}},
        AnimCase{"PingPongFullUsesAllFrames", Op::PingPongFull, 3, 0, 0, 0, 0, {{1, false}, {2, true}, {1, false}, {0, true}}}),
    [](const testing::TestParamInfo<AnimCase>& info) { return std::string(info.param.name); });

class FrameSetting : public WorldTest {};

// For a loaded sprite, SetFrame ignores any frame outside 0..frames-1. For a sprite that is not
// loaded, it takes any value. SetState given a null object must simply return.
TEST_F(FrameSetting, SetFrameKeepsToTheSpritesFrames) {
  PutSprite(1, world_test::MakeSprite(4));
  Obj obj;
  obj.sprite = 1;
  SetFrame(&obj, 3);
  EXPECT_EQ(obj.frame, 3);
  SetFrame(&obj, 4);
  EXPECT_EQ(obj.frame, 3) << "beyond the last frame is ignored";
  SetFrame(&obj, -1);
  EXPECT_EQ(obj.frame, 3);
  obj.sprite = 2;  // not loaded
  SetFrame(&obj, 40);
  EXPECT_EQ(obj.frame, 40) << "a sprite that is not loaded takes any frame";
  SetState(static_cast<Obj*>(nullptr), 5);  // no effect, no crash
}

}  // namespace
