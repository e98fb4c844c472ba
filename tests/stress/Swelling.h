#pragma once

#include "stress/Dice.h"

#include <QString>

#include <pugixml.hpp>

/// Grows one of the amounts that the work of a load grows with, as a hostile file would: control points,
/// objects, events, steps, shot cards, snapshots, texts or pictures, up to its limit or just beyond.
class Swelling {
public:
    explicit Swelling(Dice& dice) : dice(dice) {}

    /// Grows the scene of `tree`, and says how.
    QString Grow(pugi::xml_document& tree);

    /// The last growth went beyond a limit, so the file must be refused.
    bool beyond = false;

private:
    QString GrowList(pugi::xml_node root);
    QString GrowSnapshots(pugi::xml_node root);
    QString GrowText(pugi::xml_node root);
    QString GrowPictures(pugi::xml_node root);

    Dice& dice;
};
