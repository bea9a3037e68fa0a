#pragma once
// Makes every enemy class known by its tag; part of setting the game up.
void InstallEnemyHooks();
