#pragma once

#include "Dialog/RowIcon.h"

struct CatalogueEntry;

/// The picture of a catalogue entry's cell in the type chooser.
RowIcon ChooserIcon(const CatalogueEntry& entry);
