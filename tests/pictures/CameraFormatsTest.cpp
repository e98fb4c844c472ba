/*
 * Runs the choice of a camera format in the viewfinder against a small local web server whose
 * answers the tests set. The fixture starts the server, points the settings at it and opens the
 * viewfinder; tests then work the menus and look at texts, stored files and preferences. The
 * server answers on a thread of its own, so its reply fields are guarded by a mutex, and holding
 * that mutex also serves to keep an answer back.
 */
#include "Core/FileEssentials.h"
#include "Core/Preferences.h"
#include "Platform/SafeFile.h"
#include "pictures/Viewing.h"
#include "support/LoopbackServer.h"

#include <atomic>
#include <mutex>

using namespace testing;

namespace {

// Mixes good entries with odd ones. Vendor ids come as numbers and as text, and so do sizes; alpha
// has no cameras, and Unmeasured and Broken have a zero side and must not be offered.
constexpr auto goodList = R"json({"cameraFormats": {
    "vendors": [{"id": 1, "name": "alpha"}, {"id": 3, "name": "Film"}, {"id": "b", "name": "Beta"}],
    "cameras": [{"vendor": "3", "camera": "Super35", "width": 24.89, "height": 18.66},
                {"vendor": 3, "camera": "Super16", "width": "12.52", "height": "7.41"},
                {"vendor": 3, "camera": "Unmeasured", "width": 0, "height": 10},
                {"vendor": "b", "camera": "Other", "width": 36, "height": 24}],
    "aspectRatios": [{"name": "Scope", "width": 2.39, "height": 1, "sequence": 10},
                     {"name": "Broken", "width": 4, "height": 0, "sequence": 3},
                     {"name": "TV", "width": 4, "height": 3, "sequence": 2},
                     {"name": "Sensor", "width": -1, "height": 1, "sequence": 1}]}})json";

class ChoosingFormats : public Viewing {
protected:
    void SetUp() override {
        server.http.Get("/api/feeds/v1/Plotvane/CameraFormats",
                        [this](const auto&, httplib::Response& response) {
                            // Waits here for as long as a test holds the mutex, which makes a slow
                            // server without any sleeping.
                            const std::scoped_lock lock(replyMutex);
                            response.status = replyStatus;
                            response.set_content(replyBody, "application/json");
                            ++requestsAnswered;
                        });
        // The settings have to stand before the viewfinder starts.
        SetSetting("apiBaseUrl", server.Start());
        SetSetting("supportEmail", "help@example.org");
        StartViewing();
    }

    void ChooseFromCameraMenu(const QString& row) {
        PressKey(Qt::Key_Menu);
        Settle();
        Choose(row);
    }

    void Download(const std::string& body = goodList, int status = 200) {
        // The lock is held until the request has been started, so the answer cannot arrive before
        // the menu work is done.
        std::unique_lock lock(replyMutex);
        replyBody = body;
        replyStatus = status;
        ChooseFromCameraMenu("Download Camera Formats...");
        lock.unlock();
        // The dialog is titled Update while the download runs. Another title, or none, means that
        // it has ended.
        WaitUntil([this] { return DialogTitle() != "Update"; });
    }

    void EnterCustomWidth(const QString& text, const QString& button = "OK") {
        ChooseFromCameraMenu("Custom Format...");
        Retype(text);
        Choose(button);
    }

    // A dialog left open would swallow the wheel, so this shows that the viewfinder is back in
    // use. It does change the zoom.
    bool WheelZooms() {
        const QString before = Readout();
        Wheel({640, 400}, 1);
        return Readout() != before;
    }

    std::optional<QByteArray> StoredList() const { return SafeFile::Read(Doc().files->cameraFormatsJSON); }

    std::mutex replyMutex;
    std::string replyBody = goodList;
    int replyStatus = 200;
    // Atomic because the tests read it without taking the mutex.
    std::atomic<int> requestsAnswered = 0;
    // Declared last and so destroyed first, before the fields that its handler uses.
    LoopbackServer server;
};

TEST_F(ChoosingFormats, ADownloadedListOffersItsCamerasAndShapesAlsoAfterARestart) {
    Choose("Select Camera");
    EXPECT_THAT(Rows(), ElementsAre("Download Camera Formats...", "Custom Format...", "Suggest Format..."));
    PressKey(Qt::Key_Back);
    // Opening the menu does not ask the server for anything.
    EXPECT_EQ(requestsAnswered, 0);
    Download();
    EXPECT_EQ(DialogTitle(), "");

    SendFrame();
    Choose("Select Camera");
    KeepScreenshot("formats-vendors");
    // Sorted by character code, which puts capitals before small letters.
    EXPECT_THAT(Rows().mid(0, 3), ElementsAre("Beta", "Film", "alpha"));
    Choose("alpha");
    EXPECT_THAT(Rows(), IsEmpty());
    PressKey(Qt::Key_Back);
    Settle();
    Choose("Film");
    // Super35 names its vendor as text and Super16 as a number, and both are found under Film.
    EXPECT_THAT(Rows(), ElementsAre("Super16", "Super35"));
    Choose("Super35");
    EXPECT_EQ(Readout(), "18mm");

    // A fresh start without a download, so the list must come from storage.
    StartViewing();
    SendFrame();
    Choose("Aspect: 16:9 (TV Widescreen)");
    KeepScreenshot("formats-aspects");
    // The order follows the sequence numbers 1, 2 and 10 as numbers; as text, 10 would come before
    // 2.
    EXPECT_THAT(Rows(), ElementsAre("Aspect: -1:1 (Sensor)", "Aspect: 4:3 (TV)", "Aspect: 2.39:1 (Scope)"));
    Choose("Aspect: 2.39:1 (Scope)");
    EXPECT_THAT(VisibleTexts(), ElementsAre("18mm", "Film Super35", "Aspect: 2.39:1 (Scope)"));
    const Snapshot snapshot = Shoot();
    // 1280 / 2.39 is 535.56, cut down to whole pixels.
    EXPECT_EQ(snapshot.picture.size(), QSize(1280, 535));
    EXPECT_EQ(snapshot.caption, "18mm (Film Super35)");
}

TEST_F(ChoosingFormats, ABadAnswerNeverReplacesAGoodList) {
    Download();
    // In turn: no JSON at all, a missing list of shapes, a list of the wrong type, and a
    // well-formed answer with a failing status.
    const std::pair<const char*, int> answers[] = {
        {"<html>Sign in to this network</html>", 200},
        {R"({"cameraFormats": {"vendors": [], "cameras": []}})", 200},
        {R"({"cameraFormats": {"vendors": [], "cameras": [], "aspectRatios": 7}})", 200},
        {R"({"cameraFormats": {"vendors": [], "cameras": [], "aspectRatios": []}})", 500}};
    for (const auto& [body, status] : answers) {
        Download(body, status);
        EXPECT_EQ(DialogTitle(), "Network Error") << body;
        Choose("OK");
        // The stored file still holds the bytes of the first download.
        EXPECT_EQ(StoredList(), goodList);
        EXPECT_TRUE(WheelZooms());
    }
    Choose("Select Camera");
    EXPECT_THAT(Rows(), Contains("Film"));
}

TEST_F(ChoosingFormats, OnlyCancelEndsADownloadAndThenNothingIsStored) {
    {
        // Keeps the request unanswered for the whole block, so that Cancel meets a download that
        // is still running.
        const std::scoped_lock slowServer(replyMutex);
        ChooseFromCameraMenu("Download Camera Formats...");
        PressKey(Qt::Key_Back);
        Tap(Shutter());
        Tap(BackControl());
        EXPECT_EQ(DialogTitle(), "Update");
        Choose("Cancel");
    }
    EXPECT_TRUE(WheelZooms());

    // By the time a second request has failed, the first would have been answered.
    Download("", 500);
    EXPECT_EQ(StoredList(), std::nullopt);
}

TEST_F(ChoosingFormats, ACustomSensorTakesOnlySensibleSizesAndIsOfferedAgainAsTyped) {
    // 0.1 is just too small, as 0.11 below is taken. A decimal comma, a blank and a negative
    // number are refused too.
    for (const char* refused : {"0.1", "12,5", " ", "-3"})
        EnterCustomWidth(refused);
    EnterCustomWidth("20", "Cancel");
    // The prompt is still there, so neither the refused widths nor the cancelled one chose a
    // camera.
    EXPECT_TRUE(Shows("Select Camera"));

    // Widths are cut to two decimals, not rounded, and blanks around them are dropped.
    const std::pair<const char*, double> offeredAgain[] = {
        {"0.11", 0.11}, {"23.769", 23.76}, {" 35.8 ", 35.8}};
    for (const auto& [typed, offered] : offeredAgain) {
        EnterCustomWidth(typed);
        ChooseFromCameraMenu("Custom Format...");
        KeepScreenshot("formats-custom");
        // Accepts the offered text untouched, so the preference shows whether a width survives
        // being printed and read again.
        Choose("OK");
        EXPECT_EQ(Doc().preferences->Get(Pref::viewfinderCameraWidth), offered);
    }
    EXPECT_EQ(Doc().preferences->Get(Pref::viewfinderCameraHeight), 24);
    EXPECT_TRUE(Shows("Custom Sensor"));
    EXPECT_TRUE(WheelZooms());
}

TEST_F(ChoosingFormats, ASuggestionGoesToTheSupportAddress) {
    ChooseFromCameraMenu("Suggest Format...");
    EXPECT_TRUE(Shows("please email us at help@example.org."));
    KeepScreenshot("formats-suggest");
    Choose("Send Email...");
    // The host records the address. The blanks in the subject must arrive as %20.
    EXPECT_THAT(TheHost().openedUrls,
                ElementsAre(QUrl("mailto:help@example.org?subject=Camera%20Format%20Suggestion")));
    EXPECT_TRUE(WheelZooms());
}

TEST_F(ChoosingFormats, WithoutAddressesTheUserIsToldWhichToSet) {
    SetSetting("apiBaseUrl", "");
    SetSetting("supportEmail", "");
    // SetUp has already started a viewfinder with both addresses, so it is started again without
    // them.
    StartViewing();
    for (const auto& [row, key] : {std::pair("Download Camera Formats...", "apiBaseUrl"),
                                   std::pair("Suggest Format...", "supportEmail")}) {
        ChooseFromCameraMenu(row);
        EXPECT_TRUE(Shows(key));
        Choose("OK");
        EXPECT_TRUE(WheelZooms());
    }
}

TEST_F(ChoosingFormats, ATapOnTheOtherTextOnlyClosesAnOpenMenu) {
    Choose("Select Camera");
    // The tap lands on the last label while the menu is open. It closes the menu and opens nothing
    // in its place.
    Tap(*Doc().viewfinder->Children<Label>().back());
    EXPECT_EQ(DialogTitle(), "");
    EXPECT_TRUE(WheelZooms());
}

} // namespace
