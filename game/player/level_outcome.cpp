/*
 * Marks the level won by setting the front end's outcome, if a front end exists.
 */
#include "player/level_outcome.h"

#include "shell/front_end.h"

void CompleteLevel() {
  if (theFrontEnd != nullptr) theFrontEnd->outcome = kOutcomeCompleted;
}
