#pragma once

#include "Launch/LaunchIcon.h"

/// The launch icon that starts a new scene. Its first and third use offer a demo scene instead.
class LaunchNew : public LaunchIcon {
public:
    explicit LaunchNew(LaunchScreen& screen) : LaunchIcon(screen, "LaunchNew", "New Scene") {}

    void Action() override;

private:
    void OfferDemo(int number, const QString& pitch);
    /// Calls back unless the user wants to keep the scene that is open.
    void ReplaceScene(const Callback<>& replace);
    void MakeNewScene();
    void OpenDemo(int number);
};
