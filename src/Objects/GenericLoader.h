#pragma once

#include "Objects/CatalogueEntry.h"

#include <array>
#include <vector>

class Document;

/// The catalogue of props, lights and set pieces, with the colours of those and of captions.
class GenericLoader {
public:
    explicit GenericLoader(Document& theDoc) : theDoc(theDoc) {}

    /// Every entry, in the order of the choosers; the document keeps them as `genericObjects`.
    static std::vector<CatalogueEntry> LoadAll();

    /// Null for a key that is not in the catalogue. Case matters.
    const CatalogueEntry* GetObjectByKey(const QString& key) const;
    /// `None` for a key that is not in the catalogue.
    ObjectFamily GetObjectFamily(const QString& key) const;

    /// The tint with which a new object of a class starts.
    static ColorTransform DefaultTint(ObjectKind kind);

    /// The swatches of props and lights.
    static constexpr std::array<ColorTransform, 10> objectColors{{
        {0.7, 0.7, 0.7, 140, 145, 150},
        {0.7, 0.7, 0.7, 168, 138, 131},
        {0.7, 0.7, 0.7, 143, 165, 121},
        {0.7, 0.7, 0.7, 160, 160, 120},
        {0.7, 0.7, 0.7, 120, 160, 160},
        {0.7, 0.7, 0.7, 100, 115, 150},
        {0.7, 0.7, 0.7, 168, 98, 91},
        {0.7, 0.7, 0.7, 60, 145, 40},
        {0.7, 0.7, 0.7, 160, 160, 80},
        {0.7, 0.7, 0.7, 80, 160, 160},
    }};
    static constexpr std::array<quint32, 5> textColors{0x000000, 0xFF0000, 0xFF8800, 0x00AA00, 0x0000CC};
    static constexpr std::array<quint32, 5> backgroundColors{0xFFFFFF, 0xFFEA7D, 0xD7FE5C, 0xFFB15C,
                                                             0xFFB5F1};

private:
    Document& theDoc;
};
