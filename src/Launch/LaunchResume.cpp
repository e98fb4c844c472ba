/*
 * Returns to the editor by switching the document's major mode.
 */
#include "Launch/LaunchResume.h"

#include "Core/Document.h"

void LaunchResume::Action() {
    theDoc.Trace();
    theDoc.SetMajorMode(MajorMode::Editor);
}
