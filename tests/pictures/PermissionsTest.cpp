/*
 * Checks how permissions are asked for, refused and reported. Storage is required at the start on
 * Android and blocks it until granted, while requests made through Ask are optional and can be
 * cancelled. The fake system records what it was asked, and the results collect the answers in the
 * order in which they arrive.
 */
#include "Pictures/Permissions.h"
#include "support/Editor.h"
#include "support/FakePermissions.h"

using namespace testing;
using enum Permission;

namespace {

class AskingPermission : public Program {
protected:
    /// The granted and the denied permissions.
    using Result = std::pair<PermissionList, PermissionList>;

    static Device Refusing(Device device, const PermissionList& refused) {
        device.refusedPermissions = refused;
        return device;
    }

    // Returns even when the request is still waiting for the user. The answer is then added to the
    // results once the dialog is left.
    void Ask(const PermissionList& wanted) {
        const auto record =
            TheHost().Bind([this](const PermissionList& granted, const PermissionList& denied) {
                results.emplace_back(granted, denied);
            });
        Do([&] { Doc().permissions->DoPermissionCheck(wanted, /*required=*/false, record); });
        Settle();
    }

    FakePermissions& System() const { return *TheHost().permissions; }

    std::vector<Result> results;
};

TEST_F(AskingPermission, AndroidStartsOnlyOnceStorageIsGranted) {
    // The start cannot complete while storage is refused, so the usual waiting start is not used
    // here.
    StartWithoutWaiting(Refusing(Device::Phone("AND"), {Storage}));
    Wait(3000);
    EXPECT_TRUE(
        Shows("Plotvane requires file system access for basic operation, and can't function without it. "
              "Please enable it in your Settings."));
    EXPECT_FALSE(Shows("Cancel"));
    KeepScreenshot("permission-required");

    Choose("Open Settings");
    EXPECT_EQ(System().timesSettingsOpened, 1);
    EXPECT_EQ(DialogTitle(), "Permissions");

    // Whichever way the dialog is left, a tap outside it included, storage is asked for again and
    // the dialog returns.
    const std::function<void()> waysOut[] = {[&] { Choose("Try Again"); }, [&] { PressKey(Qt::Key_Back); },
                                             [&] { PressKey(Qt::Key_Menu); }, [&] { Tap(QPointF(2, 2)); }};
    for (const auto& leave : waysOut) {
        System().requested.clear();
        leave();
        Settle();
        EXPECT_THAT(System().requested, ElementsAre(Storage));
        EXPECT_EQ(DialogTitle(), "Permissions");
    }
    // Nothing that works with files may exist before storage is granted.
    EXPECT_FALSE(Doc().files);

    // Stands for the user granting access in the settings. The next attempt then finds nothing
    // missing, and the start goes on.
    System().missing.clear();
    PressKey(Qt::Key_Back);
    Wait(3000);
    EXPECT_TRUE(Doc().launched);
    EXPECT_EQ(System().timesInitialized, 1);
}

TEST_F(AskingPermission, NothingIsAskedOnADesktopOrWhenAllIsGranted) {
    StartEditor();
    Ask({Camera});
    StartEditor(Device::Tablet());
    Ask({Camera, Photos});

    // A desktop answers with two empty lists, neither granting nor denying, while the tablet names
    // both permissions as granted.
    EXPECT_THAT(results, ElementsAre(Result(), Result({Camera, Photos}, {})));
    EXPECT_THAT(System().requested, IsEmpty());
}

TEST_F(AskingPermission, CancellingDeniesTheRestUnaskedAndLeavesNothingForTheNextRequest) {
    StartEditor(Refusing(Device::Tablet(), {Camera, Photos}));
    Ask({Storage, Camera, Photos});
    EXPECT_TRUE(Shows("requires camera access for the Director's Viewfinder. Please enable"));
    Choose("Open Settings");
    KeepScreenshot("permission-optional");
    // Cancelling at the camera also denies the photos, for which the system was never asked in
    // this request.
    Choose("Cancel");

    Ask({Photos});
    EXPECT_TRUE(Shows("requires photo album access"));
    System().userAgrees = true;
    Choose("Try Again");

    EXPECT_THAT(results, ElementsAre(Result({Storage}, {Camera, Photos}), Result({Photos}, {})));
    // Camera comes from the first request, then Photos from the second and again from its retry.
    // Storage was granted already and is never asked for.
    EXPECT_THAT(System().requested, ElementsAre(Camera, Photos, Photos));
}

TEST_F(AskingPermission, OverlappingRequestsAreEachAnsweredOnceEvenWithoutAButton) {
    StartEditor(Refusing(Device::Tablet(), {Camera}));
    Ask({Camera});
    Ask({Photos});
    // The second request needs nothing from the user, yet it waits until the first one is
    // answered.
    EXPECT_THAT(results, IsEmpty());

    PressKey(Qt::Key_Back);
    Settle();
    EXPECT_THAT(results, ElementsAre(Result({}, {Camera}), Result({Photos}, {})));
}

} // namespace
