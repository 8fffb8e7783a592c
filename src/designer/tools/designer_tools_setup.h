#pragma once
// Registers the templates of the designer's tool windows, once.

void RegisterDesignerToolTemplates();

// The item preview studio, a scene of its own.
inline constexpr const char* kPreviewStudioScene = "PreviewStudio";
void RegisterPreviewStudioScene();
// The authoring placers' stand, a scene of its own.
inline constexpr const char* kPlacersScene = "Placers";
void RegisterPlacersScene();

// Each tool window's view registers its own template.
void RegisterColorizeWindowTemplate();
void RegisterVectorInputDialogTemplate();
void RegisterPatternWindowTemplates();
void RegisterLevelListTemplate();
