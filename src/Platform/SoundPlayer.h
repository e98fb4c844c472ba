#pragma once

class QString;

/// Plays short sounds.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;

    /// Returns at once; a file that cannot be played stays silent.
    virtual void Play(const QString& path) = 0;
};
