#include "Core/MainMobile.h"

#include "Platform/Display/Color.h"
#include "Platform/Display/Stage.h"
#include "Platform/Display/VectorImage.h"
#include "Platform/Host.h"

namespace {

constexpr quint32 splashBackground = 0xE3E6EA;
/// The ground on which the emblem has its own size.
constexpr QSizeF splashSize(1600, 1000);

} // namespace

MainMobile::MainMobile(Host& host) : host(host), globalInit(host) {
    host.guard.Run([this] { ShowSplash(); });
}

void MainMobile::ShowSplash() {
    Stage& stage = host.GetStage();
    stage.SetBackground(Rgb(splashBackground));
    // A plain ground under a small drawing is on screen much sooner than one picture of the window's size.
    auto& splash = stage.Add<Group>();
    splash.SetBackground(Rgb(splashBackground));
    auto& emblem = splash.Add<VectorImage>(Artwork::Icon("StartupSplash"));
    const auto cover = [&stage, &splash, &emblem] {
        splash.SetSize(stage.Width(), stage.Height());
        emblem.SetScale(std::max(stage.Width() / splashSize.width(), stage.Height() / splashSize.height()));
        emblem.SetPosition(stage.Rect().center() - emblem.ContentBounds().center() * emblem.ScaleX());
    };
    cover();
    stage.resized.Connect(splash.Bind(cover));
}

void MainMobile::ApplicationComplete() {
    globalInit.Init();
}
