#pragma once
// Registers the templates of the designer's tool windows, once.

void RegisterDesignerToolTemplates();

// Each tool window's view registers its own template.
void RegisterColorizeWindowTemplate();
void RegisterVectorInputDialogTemplate();
void RegisterPatternWindowTemplates();
