/*
 * Turns a plain list item into a dividing line by overriding its height and background.
 */
#include "Dialog/Separator.h"

void Separator::InitSizes() {
    ListItem::InitSizes();
    itemHeight = 1;
    SetBackground(dividerColor);
}
