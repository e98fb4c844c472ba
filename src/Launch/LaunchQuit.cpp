/*
 * Hands a tap on the icon to the document's GracefulExit.
 */
#include "Launch/LaunchQuit.h"

#include "Core/Document.h"

void LaunchQuit::Action() {
    theDoc.Trace();
    theDoc.GracefulExit();
}
