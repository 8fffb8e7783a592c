#pragma once
// The level list's script lines: "levels" answers the listed episodes as their level counts.
void RegisterLevelsDevLines();
