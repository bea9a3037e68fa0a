#pragma once
// Walks a plane list from its head for its lastPos + 1 members, guarding against a broken list
// with warning boxes (they never show in correct operation).
#include "world/location.h"

enum class WalkKind { Collision, Draw };

// Calls visit(obj) for each member in use.
template <class Visit>
void WalkPlane(Location& location, int plane, WalkKind kind, Visit visit);

void WarnInactive();
void WarnEndsEarly(WalkKind kind, int plane, int position);
void WarnUnclosed(int plane, int position, int next);

template <class Visit>
void WalkPlane(Location& location, int plane, WalkKind kind, Visit visit) {
  int count = location.lastPos[plane] + 1;
  int index = location.head[plane];
  for (int position = 0; position < count; ++position) {
    if (index < 0 || index >= kObjCount) {
      WarnEndsEarly(kind, plane, position);
      return;
    }
    Obj& obj = location.objs[index];
    if (!obj.InUse()) {
      WarnInactive();
      continue;  // the walk stays on it
    }
    visit(obj);
    bool lastMember = position == count - 1;
    if (lastMember && obj.next != -1) WarnUnclosed(plane, position, obj.next);
    if (!lastMember && obj.next == -1) {
      WarnEndsEarly(kind, plane, position);
      return;
    }
    index = obj.next;
  }
}
