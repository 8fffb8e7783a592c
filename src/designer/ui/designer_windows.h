#pragma once
// The designer's window templates, registered with the level designer's scene.

inline constexpr const char* kMessageForArtistsText =
    "This cake has a great many parts to colour. Players enjoy cakes they can finish: "
    "consider merging or removing a few decorations.";

void RegisterDesignerWindowTemplates();
