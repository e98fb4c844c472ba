#pragma once

#include "BottomBar/BottomButton.h"

class NormalMenuItem;
struct SnapshotInfo;

/// Opens the "Scene Freeze" menu, which recalls and deletes the scene's named copies.
class BottomSnapshotsButton : public BottomButton {
public:
    explicit BottomSnapshotsButton(BottomBar& theBar);

    void Action(bool force = false) override;

private:
    NormalMenuItem& AddFreezeRow(DialogBox& menu, const SnapshotInfo& freeze);
    void MenuSnapshotSelect(DialogBox& menu, NormalMenuItem& row);
    void MenuAddSnapshot();

    /// The rows of the open menu, in the order in which the scene stores their freezes.
    std::vector<Ref<NormalMenuItem>> freezeRows;
};
