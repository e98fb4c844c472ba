#pragma once

#include "Objects/ObjectKind.h"

class CanvasObject;
class Document;

/// A new object of that class with its defaults, on no layer yet. Null for a playback path, which is
/// never stored and only made as a copy of another.
CanvasObject* CreateObject(Document& theDoc, ObjectKind kind);
