#pragma once
// The templates of the seasonal skins' decorations, shown by UISkinPrefab.
void RegisterSkinDecorTemplates();
