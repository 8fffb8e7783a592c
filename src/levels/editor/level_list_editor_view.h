#pragma once
// The scene "LevelListEditor": the level-list editor's rows, parking areas
// and Apply button. It works on the data folder named by
// FROSTORY_LEVEL_EDITOR_DATA (its "Resources" and "Predeploy" trees), or else
// on the game's own source tree.
void RegisterLevelListEditorScene();
