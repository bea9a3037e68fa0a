/*
 * The warning boxes WalkPlane raises on a broken plane list: an inactive member, a list that ends
 * before lastPos + 1 members, or a last member still linked onward.
 */
#include "world/plane_walk.h"

#include "world/warnings.h"

void WarnInactive() { GameWarning("Obj wskazany nieaktywny"); }

void WarnEndsEarly(WalkKind kind, int plane, int position) {
  if (kind == WalkKind::Collision)
    GameWarningF("Linki sie za szybko koncza,plan[%d],AObj[%d]", plane, position);
  else
    GameWarningF("Linki sie zaszybko koncza,plan[%d],AObj[%d]", plane, position);
}

void WarnUnclosed(int plane, int position, int next) {
  GameWarningF("Wystapilo niedomkniecie linku,plan[%d],AObj[%d],now[%d]", plane, position, next);
}
