#pragma once
// What the world needs for the whole run, made once while the loading screen shows: the
// collision map, the level-directory buffer, the probe, the messages, the standard sprites, the
// four fonts, the message window and the samples.
void LoadWorldResources();
