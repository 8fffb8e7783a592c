/*
 * Runs each registration on the first call; `done` rises beforehand, so repeated or nested calls
 * return at once.
 */
#include "designer/tools/designer_tools_setup.h"

void RegisterDesignerToolTemplates() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterColorizeWindowTemplate();
    RegisterVectorInputDialogTemplate();
    RegisterPatternWindowTemplates();
    RegisterLevelListTemplate();
    RegisterPreviewStudioScene();
    RegisterPlacersScene();
}
