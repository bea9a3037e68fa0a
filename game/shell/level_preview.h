#pragma once
// Puts a level into the world until the level loader and the level start of the levels code
// take over: every location of the level file with its plain scenery (t_zero, t_rand and t_anim
// lines, the last without animation), the view set up on the start location and the level's
// start notice shown. No behaviour objects are made and there is no ship.
void PreviewLevelStart(const char* dir, int index);
