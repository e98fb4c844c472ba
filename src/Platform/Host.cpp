/*
 * Ties the window, workers and HTTP client to one event guard and runs the steps of a frame in
 * order. Requests to open files are queued until a handler exists, then posted through the clock.
 */
#include "Platform/Host.h"

#include "Platform/Clock.h"
#include "Platform/Display/Stage.h"
#include "Platform/HttpClient.h"
#include "Platform/Window.h"
#include "Platform/Workers.h"

Host::Host(QSize stageSize, SettingsClaim settingsClaim)
    : settingsClaim(std::move(settingsClaim)),
      window(std::make_unique<Window>(guard, stageSize)),
      workers(std::make_unique<Workers>(guard)) {}

Host::~Host() {
    // Frees what was made or removed outside any event while the window still exists.
    guard.Run([] {});
}

QString Host::ProgramVersion() {
    return PLOTVANE_VERSION;
}

QByteArray Host::RandomBytes(int count) {
    QByteArray bytes(count, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(static_cast<int>(Random() * 256));
    // Random stays below 1, so the product stays below 256 and truncates to 0 through 255.
    return bytes;
}

Stage& Host::GetStage() {
    return window->GetStage();
}

HttpClient& Host::Http() {
    if (!http)
        http = std::make_unique<HttpClient>(guard);
    return *http;
}

void Host::RunFrame() {
    GetClock().RunDueCalls();
    CollectWork();
    // Each step has its own guarded run, so an exception from an enter-frame listener does not
    // keep the frame from being painted.
    guard.Run([this] { GetStage().enterFrame.Emit(); });
    guard.Run([this] { Present(); });
    guard.Run([this] { GetStage().exitFrame.Emit(); });
}

void Host::CollectWork() {
    workers->DeliverFinished();
}

void Host::Present() {
    window->Present();
}

void Host::RequestOpen(const QStringList& paths) {
    if (openRequestHandler)
        GetClock().Post(Bind([this, paths] { openRequestHandler(paths); }));
    else
        heldOpenRequests.push_back(paths);
}

void Host::SetOpenRequestHandler(Callback<void(const QStringList&)> handler) {
    openRequestHandler = std::move(handler);
    // The held list is emptied before the replay, because without a handler RequestOpen appends to
    // it again.
    for (const QStringList& paths : std::exchange(heldOpenRequests, {}))
        RequestOpen(paths);
}
