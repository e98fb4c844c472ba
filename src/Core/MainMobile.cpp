#include "Core/MainMobile.h"

#include "Platform/Display/Color.h"
#include "Platform/Display/Stage.h"
#include "Platform/Display/VectorImage.h"
#include "Platform/Host.h"

namespace {

constexpr quint32 splashBackground = 0xE3E6EA;

} // namespace

MainMobile::MainMobile(Host& host) : host(host), globalInit(host) {
    host.guard.Run([this] { ShowSplash(); });
}

void MainMobile::ShowSplash() {
    Stage& stage = host.GetStage();
    stage.SetBackground(Rgb(splashBackground));
    auto& splash = stage.Add<VectorImage>(Artwork::Icon("StartupSplash"));
    const auto cover = [&stage, &splash] {
        const QSizeF size =
            splash.GetArtwork().ViewBox().size().scaled(stage.Size(), Qt::KeepAspectRatioByExpanding);
        splash.SetSize(size.width(), size.height());
        splash.SetPosition((stage.Width() - size.width()) / 2, (stage.Height() - size.height()) / 2);
    };
    cover();
    stage.resized.Connect(splash.Bind(cover));
}

void MainMobile::ApplicationComplete() {
    globalInit.Init();
}
