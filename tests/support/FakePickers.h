/*
 * Stands in for the file dialog and the photo library: a request is recorded and its callback kept
 * in `waiting` until the test replies through the clock. Each picker holds one callback, so a
 * second request replaces the first.
 */
#pragma once

#include "Platform/Clock.h"
#include "Platform/FileDialog.h"
#include "Platform/PhotoLibrary.h"

/// Stays open until the test answers.
class FakeFileDialog : public FileDialog, public Owner {
public:
    explicit FakeFileDialog(Clock& clock) : clock(clock) {}

    void ChooseFile(const Request& request, Answer answered) override {
        requests.push_back(request);
        waiting = std::move(answered);
    }

    void Choose(const QString& path) {
        // `waiting` is emptied at once, so the callback may open the dialog again without its new
        // request being lost.
        clock.Post(Bind([answered = std::exchange(waiting, {}), path] { answered(path); }));
    }
    void Cancel() { Choose({}); }

    std::vector<Request> requests;

private:
    Clock& clock;
    Answer waiting;
};

/// Stays open until the test answers.
class FakePhotoLibrary : public PhotoLibrary, public Owner {
public:
    explicit FakePhotoLibrary(Clock& clock) : clock(clock) {}

    void Browse(const Placement& placement, Callback<void(const Answer&)> answered) override {
        requests.push_back(placement);
        waiting = std::move(answered);
    }

    void Reply(const Answer& answer) {
        clock.Post(Bind([answered = std::exchange(waiting, {}), answer] { answered(answer); }));
    }

    std::vector<Placement> requests;

private:
    Clock& clock;
    Callback<void(const Answer&)> waiting;
};
