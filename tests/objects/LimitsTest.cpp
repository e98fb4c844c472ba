/*
 * Fills a scene or a path up to its limit and checks that further additions are refused with a
 * message and change nothing. FillWithObjects builds the crowd and ForgetToast clears the last
 * message, so each refusal has to announce itself anew.
 */
#include "Core/SceneLimits.h"
#include "Dialog/AlertFlash.h"
#include "Objects/Wall.h"
#include "objects/Staging.h"

using namespace testing;

namespace {

const QString lead = "lead";

class Limits : public Staging {
protected:
    /// A scene of that many characters: the lead, and stand-ins far off the stage, where none is hit.
    void FillWithObjects(qsizetype count) {
        // The lead counts as the first, so the loop starts at 1. The others stand in rows of 100,
        // one unit apart: number 250 is at (5050, 5002).
        QStringList elements{Xml::Actor(lead, {0, 0})};
        for (qsizetype index = 1; index < count; ++index)
            elements << Xml::Actor(QString("extra%1").arg(index),
                                   {5000.0 + index % 100, 5000.0 + index / 100});
        Arrange(elements);
    }
    qsizetype ObjectCount() const { return std::ssize(TheCanvas().AllObjects()); }
    QString Toast() const { return Doc().alertFlash->Text(); }
    // Overwrites the text, as the message of an earlier refusal would otherwise satisfy the next
    // check.
    void ForgetToast() {
        Do([&] { Doc().alertFlash->FlashText("-", ToastStyle::Grey, 10); });
    }
};

} // namespace

TEST_F(Limits, EveryWayOfAddingAnObjectStopsAtTheMostThatAFileHolds) {
    const qsizetype most = SceneLimits::objects.most;
    FillWithObjects(most - 1);
    Select(lead);
    PressKey(Qt::Key_D, Qt::ControlModifier);
    // Stops the test on failure, because the refusals below mean nothing unless the scene is
    // exactly full.
    ASSERT_EQ(ObjectCount(), most) << "up to the limit, a copy is made";

    const struct {
        const char* what;
        std::function<void()> act;
    } actions[] = {
        {"Ctrl+D",
         [&] {
             Select(lead);
             PressKey(Qt::Key_D, Qt::ControlModifier);
         }},
        {"a hold on the selected",
         [&] {
             Select(lead);
             Hold(PointOn(lead));
         }},
        {"the Duplicate row",
         [&] {
             OpenMenuOf(lead);
             Choose("Duplicate");
         }},
        {"the Add Label row",
         [&] {
             OpenMenuOf(lead);
             Choose("Add Label...");
         }},
        {"the Stage menu",
         [&] {
             HoldCanvas({-300, -200});
             Choose("Add Character...");
             Choose("Blue Female");
         }},
        {"a walk",
         [&] {
             OpenMenuOf(lead);
             Choose("Walk To...");
             TapCanvas({300, -200});
         }},
        {"the wall tool",
         [&] {
             HoldCanvas({-300, -200});
             Choose("Add Set...");
             Choose("Wall Tool");
             TapCanvas({-300, -200});
             TapCanvas({-100, -200});
         }},
    };
    // Counted after the one copy that succeeds; refused attempts must not add to it.
    const int states = UndoStates();
    for (const auto& [what, act] : actions) {
        SCOPED_TRACE(what);
        ForgetToast();
        act();
        EXPECT_EQ(ObjectCount(), most);
        EXPECT_EQ(Toast(), "At most 20000 objects in a scene");
        // A refused action may leave its menu open, which would get in the way of the next one.
        CloseMenu();
    }
    KeepScreenshot("ObjectLimit");
    EXPECT_EQ(UndoStates(), states);
    // A file with exactly the permitted number must load completely.
    Reload();
    EXPECT_EQ(ObjectCount(), most);
}

TEST_F(Limits, AWallExtendedAtItsMostPointsSaysSoAndStaysAsItIs) {
    std::vector<QPointF> points{{-200, -120}, {200, -120}};
    // Starting from 2 points, this adds 997 on one spot to reach 999, and the next line makes it
    // 1000. The last point stands apart so that the menu opens at the wall's end.
    while (std::ssize(points) < SceneLimits::points.most - 1)
        points.emplace_back(-200, -120);
    points.emplace_back(200, 120);
    const QString wall = PutPath<Wall>(points);
    OpenMenuAt({200, 120});
    Choose("Extend Wall");
    // Cleared after the row is chosen, so the message has to come from the tap that would add a
    // point.
    ForgetToast();
    TapCanvas({0, 300});
    EXPECT_EQ(The<Wall>(wall).PointCount(), SceneLimits::points.most);
    EXPECT_EQ(Toast(), "At most 1000 control points in a path");
}
