/*
 * Answers permission queries from the set `missing`, counts or records the calls, and replies to
 * requests through the clock. With `userAgrees` set, a request first takes the permission out of
 * `missing`.
 */
#pragma once

#include "Platform/Clock.h"
#include "Platform/PermissionService.h"

#include <set>

/// A device on which everything is granted but what is `missing`.
class FakePermissions : public PermissionService, public Owner {
public:
    FakePermissions(Clock& clock, const PermissionList& refused)
        : missing(refused.begin(), refused.end()), clock(clock) {}

    void Init() override { ++timesInitialized; }
    bool IsGranted(Permission permission) const override { return !missing.contains(permission); }
    void OpenSettings() override { ++timesSettingsOpened; }

    void Request(Permission permission, Callback<void(bool)> answer) override {
        requested.push_back(permission);
        if (userAgrees)
            missing.erase(permission);
        // The lookup happens when the posted call runs, so a change to `missing` before then
        // changes the answer.
        clock.Post(Bind([this, permission, answer] { answer(IsGranted(permission)); }));
    }

    std::set<Permission> missing;
    /// How the user answers the system's question.
    bool userAgrees = false;

    PermissionList requested;
    int timesInitialized = 0;
    int timesSettingsOpened = 0;

private:
    Clock& clock;
};
