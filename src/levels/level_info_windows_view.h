#pragma once
// "Windows/CakeInfoWindow" and "Windows/LevelSelectWindow".
void RegisterLevelInfoWindowTemplates();
