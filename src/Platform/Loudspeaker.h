#pragma once

#include "Platform/SoundPlayer.h"

#include <memory>

class QMediaPlayer;

/// The desktop's sound output. The media libraries are loaded with the first sound.
class Loudspeaker : public SoundPlayer {
public:
    Loudspeaker();
    ~Loudspeaker() override;

    void Play(const QString& path) override;

private:
    std::unique_ptr<QMediaPlayer> player;
};
