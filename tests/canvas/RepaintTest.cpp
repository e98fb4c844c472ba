#include "canvas/Diagram.h"

#include "Platform/Display/Stage.h"

using namespace Xml;

TEST_F(Diagram, SelectingAndDraggingRepaintNothingOfTheOtherObjects) {
    Arrange({Actor("moved", {-300, 0}), Cam("camera", {200, -150}), Note("note", {300, 150}, "camera"),
             Thing("Storyboard", "frame", {350, -100}, Field("attachObjectID", "camera")),
             Thing("ShotVersion", "version", {200, -60}, Field("attachObjectID", "camera")),
             Piece("GenericProp", "chair", "CHAIR", {200, 100}),
             Path("Track", "track", {200, -150, 400, 0}, "camera")});
    TheHost().PaintFrames();
    Settle();

    QRegion damage;
    const auto watch = [&](const std::function<void()>& step) {
        Do(step);
        for (int frame = 0; frame < 3; ++frame) {
            StepFrames();
            damage += TheHost().lastDamage;
        }
    };
    Stage& stage = Doc().app;
    watch([&] { stage.PointerDown(OnStage({-300, 0})); });
    watch([&] { stage.PointerUp(OnStage({-300, 0})); });
    watch([&] { stage.PointerDown(OnStage({-300, 0})); });
    for (const double y : {20, 40, 60})
        watch([&] { stage.PointerMove(OnStage({-300, y})); });
    watch([&] { stage.PointerUp(OnStage({-300, 60})); });

    ASSERT_EQ(Object("moved").Position(), QPointF(-300, 60));
    const QRect others = QRectF(OnStage({0, -300}), OnStage({500, 250})).toRect();
    EXPECT_EQ(QRectF((damage & others).boundingRect()), QRectF());
}
