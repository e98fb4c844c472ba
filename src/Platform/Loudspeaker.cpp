/*
 * Plays one local file at a time; the player is made at the first sound and reused, and a new
 * sound cuts off the last.
 */
#include "Platform/Loudspeaker.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QUrl>

Loudspeaker::Loudspeaker() = default;

Loudspeaker::~Loudspeaker() = default;

void Loudspeaker::Play(const QString& path) {
    if (!player) {
        player = std::make_unique<QMediaPlayer>();
        player->setAudioOutput(new QAudioOutput(player.get()));
    }
    player->stop();
    player->setSource(QUrl::fromLocalFile(path));
    player->play();
}
