/*
 * Joins relative paths to two folders fixed at build time.
 */
#include "support/Paths.h"

QString SourcePath(const QString& relative) {
    return PLOTVANE_SOURCE_DIR "/" + relative;
}

QString BuildPath(const QString& relative) {
    return PLOTVANE_BINARY_DIR "/" + relative;
}
