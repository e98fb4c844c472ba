/*
 * Holds the display layer to one main rule: a screen repaired piece by piece must equal one
 * painted afresh. A test paints a first frame with PaintFrames, changes elements, lets StepFrames
 * repair the screen, and compares it with a snapshot of the whole stage; the damage noted on the
 * way shows how much was painted. Other tests do the same work on many threads and on one, and
 * expect equal results, which needs equal random seeds in both runs. The rest covers shared
 * rasters, rectangles, bounds, text, pointer events, text fields, pages and the drawings.
 */
#include "Platform/Display/Bitmap.h"
#include "Platform/Display/Geometry.h"
#include "Platform/Display/ImageEffects.h"
#include "Platform/Display/Label.h"
#include "Platform/Display/PaintContext.h"
#include "Platform/Display/PaintQueue.h"
#include "Platform/Display/Shape.h"
#include "Platform/Display/SharedRasters.h"
#include "Platform/Display/Stage.h"
#include "Platform/Display/VectorImage.h"
#include "Platform/HandOff.h"
#include "Platform/HtmlView.h"
#include "Platform/TextField.h"
#include "Platform/Window.h"
#include "support/Paths.h"
#include "support/Pixels.h"
#include "support/Printers.h"
#include "support/TestHost.h"

#include <QApplication>
#include <QBitmap>
#include <QClipboard>
#include <QGlyphRun>
#include <QRawFont>
#include <QScopeGuard>
#include <QSemaphore>
#include <QTextEdit>
#include <QTextLayout>
#include <QThreadPool>

#include <gmock/gmock.h>

#include <array>
#include <bit>
#include <cstdint>
#include <random>
#include <stdexcept>

using testing::ElementsAre;

namespace {

QImage Filled(int side, const QColor& color) {
    QImage image = ImageEffects::Blank(side, side);
    image.fill(color);
    return image;
}

/// For its lifetime, work is shared out on at least four threads, or is all done on the calling one.
class SharingOut {
public:
    // The old size is read before it is changed, since the destructor puts it back. A pool of 2
    // threads becomes 4, one of 16 stays at 16, and without sharing it is 1.
    explicit SharingOut(bool shareOut) : threads(QThreadPool::globalInstance()->maxThreadCount()) {
        QThreadPool::globalInstance()->setMaxThreadCount(shareOut ? std::max(threads, 4) : 1);
    }
    SharingOut(const SharingOut&) = delete;
    SharingOut& operator=(const SharingOut&) = delete;
    ~SharingOut() { QThreadPool::globalInstance()->setMaxThreadCount(threads); }

private:
    int threads;
};

/// A label's text new to each of the two runs, so that neither finds a layout kept from the other. The
/// labels are given a width, which their bounds then take whatever the text.
QString TextOfRun(bool shareOut, int take) {
    // Take 7 reads "A 7" in the shared run and "B 7" in the other.
    return QString("%1 %2").arg(shareOut ? "A" : "B").arg(take);
}

class Display : public testing::Test {
protected:
    // Paints the whole stage anew at the ratio now in use, independently of what the screen holds,
    // and so serves as the measure for repaired frames.
    QImage FullRepaint() { return stage.Snapshot(stage.Rect(), stage.PixelRatio()); }
    Group& CachedGroup() {
        auto& group = stage.Add<Group>();
        group.SetCachesRaster(true);
        return group;
    }
    static Shape& AddRect(Group& parent, const QRectF& rect, const QColor& color) {
        auto& shape = parent.Add<Shape>();
        shape.DrawRect(rect, color);
        return shape;
    }

    // Has to be declared before `stage`, which is initialised from it.
    TestHost host{Device::Desktop({640, 400})};
    Stage& stage = host.GetStage();
    // The fixed seed gives the same scene in each run, so that a failure can be repeated.
    QRandomGenerator random{7};
};

TEST_F(Display, IdleFramesPaintNothingAndOneMoveOnlyItsSurroundings) {
    const QImage picture =
        Artwork::Icon("Application").Raster(Artwork::Icon("Application").ViewBox(), {24, 24});
    for (int i = 0; i < 2000; ++i) {
        auto& bitmap = stage.Add<Bitmap>(picture);
        bitmap.SetPosition(random.bounded(640.0), random.bounded(400.0));
        bitmap.SetRotation(random.bounded(6.0));
    }
    Element& moved = stage.ChildAt(1000);
    host.PaintFrames();

    // Setting the position that an element already has must not count as a change.
    moved.SetPosition(moved.Position());
    host.StepFrames();
    EXPECT_TRUE(host.lastDamage.isEmpty());

    moved.SetX(moved.X() + 7.5);
    host.StepFrames();
    EXPECT_FALSE(host.lastDamage.isEmpty());
    // The element went 7.5 to the right, so its old place reaches that far to the left of its new
    // bounds. With about 4 for the edges this makes 12 on the left and 4 elsewhere.
    EXPECT_TRUE(moved.StageBounds().adjusted(-12, -4, 4, 4).contains(host.lastDamage.boundingRect()));
    EXPECT_EQ(DifferingPixels(host.screen, FullRepaint()), 0);
}

TEST_F(Display, DamageThatCrossesItselfIsPaintedOnceUnderWhatLiesOverTheRaster) {
    Group& cached = CachedGroup();
    Shape& across = AddRect(cached, {0, 180, 600, 40}, Qt::blue);
    Shape& down = AddRect(cached, {300, 0, 40, 380}, Qt::red);
    // This lies half transparent over the crossing of the two bars, so a pixel painted twice there
    // would come out too dark.
    AddRect(stage, {250, 150, 140, 100}, QColor(0, 0, 0, 100));
    for (const double ratio : {1.0, 2.0}) {
        host.PaintFrames(ratio);
        across.SetX(across.X() + 5);
        down.SetY(down.Y() + 5);
        host.StepFrames();
        // With a single rectangle the crossing would not be put to the test.
        ASSERT_GT(host.lastDamage.rectCount(), 1);
        EXPECT_EQ(DifferingPixels(host.screen, FullRepaint()), 0) << ratio;
    }
}

TEST_F(Display, ChildrenThatLeaveTogetherRepaintWhereEachOfThemWasNotAllBetween) {
    Group& cached = CachedGroup();
    // The same has to hold for children of the stage itself and for those of a group that keeps a
    // raster.
    for (Group* parent : {static_cast<Group*>(&stage), &cached}) {
        Shape& first = AddRect(*parent, {10, 10, 20, 20}, Qt::blue);
        Shape& second = AddRect(*parent, {600, 360, 20, 20}, Qt::red);
        host.PaintFrames();
        parent->RemoveChild(first);
        parent->RemoveChild(second);
        host.StepFrames();
        qint64 damaged = 0;
        for (const QRect& rect : host.lastDamage)
            damaged += static_cast<qint64>(rect.width()) * rect.height();
        // The two squares have 800 pixels together, and a margin of up to 5 on each side allows
        // nearly 1800. One rectangle around both would have 610 * 370 = 225700.
        EXPECT_GE(damaged, 2 * 20 * 20);
        EXPECT_LT(damaged, 2 * 30 * 30) << "the damage spans the stage";
        EXPECT_EQ(DifferingPixels(host.screen, FullRepaint()), 0);
    }
}

class RandomChanges : public Display, public testing::WithParamInterface<double> {};

TEST_P(RandomChanges, LeaveTheScreenEqualToAFullRepaint) {
    auto& under = stage.Add<Shape>();
    under.DrawRect({300, 200, 80, 60}, Qt::darkCyan);
    auto& panned = stage.Add<Group>();
    panned.SetCachesRaster(true);
    auto& clipped = stage.Add<Group>();
    clipped.SetSize(200, 150);
    clipped.SetClipping(true);
    const std::vector<Group*> groups{&panned.Add<Group>(), &panned.Add<Group>(), &clipped.Add<Group>()};
    // Half of them let what is under them show, which would tell if a pixel was painted twice.
    const auto someColor = [&] {
        // A colour made from a plain number is opaque whatever its top byte, so the alpha is set
        // on its own.
        QColor color(random.generate());
        color.setAlpha(random.bounded(2) == 0 ? 255 : 128);
        return color;
    };
    // Enough for a run of strokes to be painted on another thread.
    for (int i = 0; i < 40; ++i)
        groups.front()->Add<Shape>().DrawRect({i * 15.0, i * 9.0, 60, 30}, someColor());
    host.PaintFrames(GetParam());

    for (int frame = 0; frame < 150; ++frame) {
        for (int change = 0; change < 3; ++change) {
            Group& group = *groups[random.bounded(3)];
            const QPointF place(random.bounded(-100, 600), random.bounded(-100, 400));
            Element* some =
                group.ChildCount() > 0 ? &group.ChildAt(random.bounded(group.ChildCount())) : nullptr;
            // An empty group has no child to pick and always gets a new one, so the cases that use
            // `some` never meet a null pointer. The numbers run from 0 to 11, which leaves only 11
            // for the default.
            switch (some ? random.bounded(12) : 0) {
            case 0:
            case 1:
            case 2: group.Add<Shape>().DrawRect({place, QSizeF(60, 30)}, someColor()); break;
            case 3: some->RemoveFromParent(); break;
            case 4: some->SetPosition(place / 4); break;
            case 5: some->SetVisible(!some->IsVisible()); break;
            // The child goes to the bottom of a group picked at random, which may be the one it is
            // in already.
            case 6: groups[random.bounded(3)]->AddChildAt(*some, 0); break;
            case 7: group.SetVisible(random.bounded(4) > 0); break;
            // The upper bound is not included, so the scale becomes 1 or 2.
            case 8: panned.SetScale(random.bounded(1, 3)); break;
            case 9: panned.SetVisible(random.bounded(4) > 0); break;
            // Whatever shows under the raster keeps it from taking the stage's ground over.
            case 10: under.SetVisible(!under.IsVisible()); break;
            default:
                panned.SetPosition(panned.Position() +
                                   QPointF(random.bounded(-40, 40), random.bounded(-40, 40)));
            }
        }
        host.StepFrames();
        // Stops at the first frame that differs, since the later ones would only carry the same
        // error on.
        ASSERT_EQ(DifferingPixels(host.screen, FullRepaint()), 0) << "frame " << frame;
    }
}

INSTANTIATE_TEST_SUITE_P(PixelRatios, RandomChanges, testing::Values(1.0, 2.0));

TEST(Settling, ManyChangedChildrenOnAllCoresNoteTheSameDamageAsInOrder) {
    // How damage merges depends on the order in which it comes, and text is laid out on the program's
    // thread alone: labels new or changed, objects hidden, gone, moved or changed within a clip.
    const auto run = [](bool shareOut) {
        const SharingOut sharing(shareOut);
        TestHost host{Device::Desktop({640, 400})};
        // Both runs have to draw the same numbers in the same order. A draw made in only one of
        // them would change everything after it.
        QRandomGenerator random{11};
        int named = 0;
        const auto text = [shareOut](int take) { return TextOfRun(shareOut, take); };
        Group& cached = host.GetStage().Add<Group>();
        cached.SetCachesRaster(true);
        const std::vector<Group*> layers{&cached.Add<Group>(), &cached.Add<Group>(),
                                         &host.GetStage().Add<Group>()};
        const auto addObject = [&](Group& layer) {
            auto& object = layer.Add<Group>();
            object.SetPosition(random.bounded(-20, 620), random.bounded(-20, 380));
            if (random.bounded(3) == 0) {
                object.SetSize(30, 20);
                object.SetClipping(true);
                object.SetBackground(QColor(random.generate()));
            }
            object.Add<Shape>().DrawRect({0, 0, 24, 12}, QColor(random.generate()));
            if (random.bounded(2) == 0) {
                auto& label = object.Add<Label>(text(named++));
                label.SetWidth(120);
                label.SetY(12);
            }
        };
        for (Group* layer : layers) {
            for (int i = 0; i < 150; ++i)
                addObject(*layer);
        }
        host.PaintFrames();

        std::vector<QRegion> damage;
        for (int frame = 0; frame < 12; ++frame) {
            for (int change = 0; change < 400; ++change) {
                Group& layer = *layers[random.bounded(static_cast<int>(layers.size()))];
                // The cast holds because addObject puts nothing but groups into the layers.
                auto& object = static_cast<Group&>(layer.ChildAt(random.bounded(layer.ChildCount())));
                switch (random.bounded(8)) {
                case 0: addObject(layer); break;
                case 1: object.RemoveFromParent(); break;
                case 2: object.SetVisible(!object.IsVisible()); break;
                case 3: object.SetAlpha(object.Alpha() == 0 ? 1 : 0); break;
                case 4: object.ChildAt(0).SetX(random.bounded(-10, 20)); break;
                case 5:
                case 6:
                    // A label, where an object has one, is its last child. Otherwise the last
                    // child is the rectangle, the cast gives null and nothing changes.
                    if (auto* label = dynamic_cast<Label*>(&object.ChildAt(object.ChildCount() - 1)))
                        label->SetText(text(named++));
                    break;
                default: object.SetPosition(object.Position() + QPointF(random.bounded(-9, 9), 4));
                }
            }
            host.StepFrames();
            damage.push_back(host.lastDamage);
            // Equal damage in both runs could still be wrong in both, so the pixels are checked as
            // well.
            EXPECT_EQ(DifferingPixels(host.screen, host.GetStage().Snapshot(host.GetStage().Rect(), 1)), 0);
        }
        return damage;
    };
    // Compares the damaged regions frame by frame, not just the pictures that come of them.
    EXPECT_EQ(run(true), run(false));
}

TEST(Measuring, ManyUnmeasuredChildrenOnAllCoresGiveTheBoundsMeasuredInOrder) {
    // Turned, clipped, hidden and nested children, and labels, whose text only the program's thread lays out:
    // first all unmeasured, then some of them changed.
    const auto run = [](bool shareOut) {
        const SharingOut sharing(shareOut);
        TestHost host{Device::Desktop({640, 400})};
        QRandomGenerator random{5};
        const auto text = [shareOut](int take) { return TextOfRun(shareOut, take); };
        Group& layer = host.GetStage().Add<Group>();
        const auto addObject = [&](Group& parent) {
            auto& object = parent.Add<Group>();
            object.SetPosition(random.bounded(-200, 900), random.bounded(-200, 700));
            object.SetRotation(random.bounded(4) * 0.4);
            if (random.bounded(4) == 0) {
                object.SetSize(30, 20);
                object.SetClipping(true);
            }
            object.Add<Shape>().DrawRect({0, 0, 24.0 + random.bounded(30), 12}, Qt::red);
            // Far out, so that a label left unmeasured would show in the bounds of all. Its text is new
            // to each run, so that no layout is kept from the other, and its bounds take the width set.
            if (random.bounded(3) == 0) {
                auto& label = object.Add<Label>(text(random.bounded(40)));
                label.SetWidth(400);
                label.SetY(12);
                object.SetX(object.X() + 2000);
            }
            object.SetVisible(random.bounded(8) > 0);
            return &object;
        };
        std::vector<Group*> objects;
        for (int i = 0; i < 300; ++i)
            objects.push_back(addObject(layer));
        Group& nested = layer.Add<Group>();
        nested.SetScale(0.5);
        // Far up and to the left, so that the bounds of the whole would show it if this group were
        // left out or its scale ignored.
        nested.SetPosition(-3000, -3000);
        for (int i = 0; i < 100; ++i)
            addObject(nested);

        std::vector<std::array<double, 4>> measures;
        const auto measure = [&] {
            // The stage is asked first, while its children are still unmeasured. Asking the
            // objects one by one before it would leave nothing to share out.
            const QRectF bounds = host.GetStage().ContentBounds();
            measures.push_back({bounds.x(), bounds.y(), bounds.width(), bounds.height()});
            for (const Group* object : objects) {
                const QRectF own = object->ContentBounds();
                measures.push_back({own.x(), own.y(), own.width(), own.height()});
            }
        };
        measure();
        for (int i = 0; i < 200; ++i) {
            Group& object = *objects[random.bounded(static_cast<int>(objects.size()))];
            object.ChildAt(0).SetX(random.bounded(-40, 40));
        }
        objects[7]->SetPosition(-900, -900);
        for (Group* object : objects) {
            // The new texts take numbers from 40 to 79, the first ones from 0 to 39, so each label
            // has to be laid out anew.
            if (auto* label = dynamic_cast<Label*>(&object->ChildAt(object->ChildCount() - 1)))
                label->SetText(text(random.bounded(40, 80)));
        }
        measure();
        // One child alone farthest out, at places within and at the ends of the parts handed out, hidden
        // in the last case, while many others are measured anew.
        for (const int far : {0, 5, 15, 16, 299, 123}) {
            for (int i = 0; i < 150; ++i)
                objects[random.bounded(static_cast<int>(objects.size()))]->ChildAt(0).SetY(random.bounded(9));
            // Beyond anything else in the layer, so this one child decides the right and lower
            // edges of the bounds. If its part were lost, they would fall short.
            objects[far]->SetPosition(9000, 9000);
            objects[far]->SetVisible(far != 123);
            measure();
            // Brought back, so that the next child stands alone far out.
            objects[far]->SetPosition(0, 0);
        }
        return measures;
    };
    EXPECT_EQ(run(true), run(false));
}

TEST_F(Display, AMirroredRasterRepairedInScatteredPlacesEqualsAFullRepaint) {
    // Enough children for a repair in bands to sort them, mirrored so that their columns run from right to
    // left. Narrow bars move over the middle of wide ones, in rows that they share, so that the damage
    // reaches only some of the columns of what lies under it; at ratio 2 it is repaired in bands.
    Group& cached = CachedGroup();
    Group& row = cached.Add<Group>();
    // Together with the shift by 640 this puts x at 640 - x: the bar from 0 to 36 shows from 604
    // to 640.
    row.SetScale(-1, 1);
    row.SetX(640);
    // Three rows of 16 bars: number 17 is in column 1 of row 1, at x = 40 and y = 140.
    for (int i = 0; i < 48; ++i)
        AddRect(row, {(i % 16) * 40.0, (i / 16) * 120.0 + 20, 36, 90}, QColor(random.generate()));
    std::vector<Shape*> moving;
    for (int i = 0; i < 4; ++i)
        moving.push_back(&AddRect(row, {i * 150.0 + 91, 0, 14, 100}, Qt::black));
    for (const double ratio : {1.0, 2.0}) {
        // Both ratios start from the same places. Three steps of 90 then take a bar of height 100
        // down to 370, still on the stage.
        for (Shape* shape : moving)
            shape->SetY(0);
        host.PaintFrames(ratio);
        for (int frame = 0; frame < 3; ++frame) {
            for (Shape* shape : moving)
                shape->SetY(shape->Y() + 90);
            host.StepFrames();
            ASSERT_GT(host.lastDamage.rectCount(), 1);
            ASSERT_EQ(DifferingPixels(host.screen, FullRepaint()), 0) << ratio << " frame " << frame;
        }
    }
}

TEST_F(Display, CurvesAndTurnedPicturesRepairedInScatteredPlacesEqualAFullRepaint) {
    // Damage far apart in the same rows leaves a band of the repair several rectangles, each painted on its
    // own, over antialiased edges, text and turned pictures.
    Group& cached = CachedGroup();
    const QImage picture = Filled(24, QColor(200, 40, 90));
    for (int i = 0; i < 60; ++i) {
        const QPointF place(random.bounded(600.0), random.bounded(360.0));
        // The empty rectangle draws nothing and only serves to get a shape to put the circle in.
        AddRect(cached, {}, {})
            .DrawCircle(place, 5 + random.bounded(20.0), QColor(random.generate()), QPen(Qt::black, 1.5));
        auto& turned = cached.Add<Bitmap>(picture);
        turned.SetPosition(place + QPointF(15, 5));
        turned.SetRotation(random.bounded(6.0));
        auto& label = cached.Add<Label>("Anna, take 3", TextStyle{.size = 9 + random.bounded(8.0)});
        label.SetPosition(place - QPointF(20, 12));
        label.SetRotation(random.bounded(2) == 0 ? 0 : random.bounded(6.0));
    }
    std::vector<Shape*> moving;
    for (int i = 0; i < 3; ++i) {
        moving.push_back(&AddRect(cached, {i * 230.0 + 30, 0, 40, 80}, Qt::black));
        // Being partly transparent, a bar painted twice in a place where rectangles overlap would
        // show up darker.
        moving.back()->SetAlpha(0.6);
    }
    host.PaintFrames(2);
    for (int frame = 0; frame < 20; ++frame) {
        for (Shape* shape : moving)
            shape->SetY(shape->Y() + 17);
        host.StepFrames();
        ASSERT_EQ(DifferingPixels(host.screen, FullRepaint()), 0) << "frame " << frame;
    }
}

/// A grey square that throws instead of painting while `failing` is set.
class Faulty : public Element {
public:
    bool failing = false;
    // Assigning this tells nobody that the bounds have changed, so it has to be set before the
    // element is first measured.
    QRectF area{0, 0, 400, 400};

protected:
    QRectF MeasureContent() const override { return area; }
    void Paint(const PaintContext& context) const override {
        if (failing)
            throw std::runtime_error("Out of paint");
        context.Begin().fillRect(MeasureContent(), Qt::gray);
    }
};

TEST_F(Display, AfterARepairInBandsFailsTheCachedObjectsAreCulledWhereTheyAreNow) {
    auto& cached = stage.Add<Group>();
    cached.SetCachesRaster(true);
    auto& faulty = cached.Add<Faulty>();
    // Enough children for a repair in bands to lay their bounds side by side.
    auto& crowd = cached.Add<Group>();
    for (int i = 0; i < 40; ++i)
        crowd.Add<Shape>().DrawRect({i * 15.0, 0, 10, 10}, Qt::blue);
    host.PaintFrames();

    faulty.failing = true;
    // Moving the large square damages more than 400 by 400, and the repair of that area runs into
    // the exception.
    faulty.SetPosition(10, 0);
    host.StepFrames();
    faulty.failing = false;
    // A repair too small for bands, painted here.
    Element& moved = crowd.ChildAt(39);
    const QRect before = moved.StageBounds().toAlignedRect();
    // The child's rectangle starts at x = 585, so it now shows at (500, 380). Both its old and its
    // new place lie to the right of the faulty square, which ends at 410, so the first two
    // comparisons tell about this child alone.
    moved.SetPosition(-85, 380);
    const QRect after = moved.StageBounds().toAlignedRect();
    host.StepFrames();
    const QImage full = FullRepaint();
    EXPECT_EQ(DifferingPixels(host.screen.copy(before), full.copy(before)), 0) << "where it was";
    EXPECT_EQ(DifferingPixels(host.screen.copy(after), full.copy(after)), 0) << "where it is";
    // And what the failed repair left is painted again.
    EXPECT_EQ(DifferingPixels(host.screen, full), 0);
}

TEST_F(Display, AFrameWhosePaintingFailsIsPaintedAgainWithTheNextAndWhatLiesOverTheRasterStays) {
    Group& cached = CachedGroup();
    Shape& near = AddRect(cached, {0, 0, 30, 30}, Qt::blue);
    Shape& far = AddRect(cached, {0, 0, 30, 30}, Qt::red);
    far.SetPosition(560, 340);
    auto& faulty = stage.Add<Faulty>();
    faulty.area = {0, 0, 20, 20};
    faulty.SetPosition(5, 5);
    // Covers the red square before and after its move. If the raster below were repaired without
    // painting this again, red would show through.
    AddRect(stage, {550, 330, 60, 60}, Qt::yellow);
    host.PaintFrames();

    // Two rectangles far apart, of which the first fails over the raster.
    faulty.failing = true;
    near.SetPosition(2, 2);
    faulty.SetPosition(6, 6);
    far.SetPosition(562, 342);
    host.StepFrames();
    // Makes sure that the failing place and the other one were separate rectangles of the same
    // frame.
    ASSERT_GT(host.lastDamage.rectCount(), 1);
    faulty.failing = false;
    // Nothing has changed since, so whatever is painted now is what the failed frame still owed.
    host.StepFrames();
    EXPECT_EQ(DifferingPixels(host.screen, FullRepaint()), 0);
    // A fault that stays is not painted again in every frame.
    faulty.failing = true;
    faulty.SetPosition(7, 7);
    host.StepFrames();
    host.StepFrames();
    host.StepFrames();
    EXPECT_TRUE(host.lastDamage.isEmpty());
}

/// An opaque bar that says so.
class Cover : public Element {
protected:
    QRectF MeasureContent() const override { return {0, 0, 640, 60}; }
    // What lies under this area may be left unpainted, so Paint has to fill all of it with an
    // opaque colour.
    QRectF OpaqueArea() const override { return MeasureContent(); }
    void Paint(const PaintContext& context) const override {
        context.Begin().fillRect(MeasureContent(), Qt::darkGray);
    }
};

TEST_F(Display, WhatChangesUnderAnOpaqueCoverIsNotPaintedAgainButWhatLiesOverItIs) {
    Shape& under = AddRect(CachedGroup(), {0, 0, 100, 100}, Qt::blue);
    // Placed between pixels, as a bar may be on some screens.
    auto& cover = stage.Add<Cover>();
    cover.SetPosition(0, 300.5);
    // The cover reaches from 300.5 to 360.5. This leaves out the rows near its edges, where what
    // is below may rightly be painted.
    const QRect inside(0, 303, 640, 56);
    // Makes one change, steps a frame, checks the screen against a full repaint and hands back the
    // damage of that change alone.
    const auto step = [&](const std::function<void()>& change) {
        change();
        host.StepFrames();
        EXPECT_EQ(DifferingPixels(host.screen, FullRepaint()), 0);
        return host.lastDamage;
    };
    for (const double ratio : {1.0, 2.0}) {
        under.SetPosition(100, 100);
        host.PaintFrames(ratio);
        // Wholly under the cover, then across its edge.
        EXPECT_TRUE(step([&] { under.SetPosition(300, 320); }).intersects(QRect(100, 100, 100, 100)));
        EXPECT_FALSE(step([&] { under.SetX(360); }).intersects(inside)) << ratio;
        // Of the 100 rows that the square now covers, the first 50 lie above the cover and have to
        // be painted.
        EXPECT_TRUE(step([&] { under.SetY(250); }).intersects(QRect(360, 250, 100, 50))) << ratio;
        // What lies over the cover is painted as it changes, and where it was taken away.
        Shape& over = AddRect(stage, {0, 0, 30, 30}, QColor(255, 0, 0, 128));
        EXPECT_TRUE(step([&] { over.SetPosition(50, 320); }).intersects(QRect(50, 320, 30, 30))) << ratio;
        EXPECT_TRUE(step([&] { over.RemoveFromParent(); }).intersects(QRect(50, 320, 30, 30))) << ratio;
        // Once the cover lets through what it hid, that shows as it is now.
        step([&] { under.SetPosition(10, 310); });
        // While it was hidden the square moved without being painted. Now it shows through, and
        // the comparison in `step` fails if its old picture does.
        step([&] { cover.SetAlpha(0.5); });
        EXPECT_TRUE(step([&] { under.SetX(20); }).intersects(inside)) << ratio;
        step([&] { cover.SetAlpha(1); });
    }
    // Far off, where its edges are no number of pixels, it hides nothing.
    cover.SetPosition(0, -1e12);
    // Uses up the damage of the cover's own move, so that what the next step reports comes from
    // the square.
    step([&] {});
    EXPECT_FALSE(step([&] { under.SetX(40); }).isEmpty());
}

TEST(SharedRasters, ARasterThatManyThreadsWantAtOnceIsMadeOnceAndTheLeastUsedGoFirst) {
    // Far from the cache keys of real pictures.
    constexpr qint64 firstSource = qint64(1) << 60;
    const auto key = [](qint64 number) {
        return SharedRasters::Key{.source = firstSource + number, .size = {512, 512}};
    };
    std::atomic<int> made = 0;
    const auto make = [&] {
        ++made;
        return Filled(512, Qt::red);
    };
    const auto makeSlowly = [&] {
        // Gives the other threads time to ask for the raster while it is still being made.
        QThread::msleep(20);
        return make();
    };
    QThreadPool& pool = *QThreadPool::globalInstance();
    for (int thread = 0; thread < 8; ++thread)
        HandOff::Start(pool,
                       [&] { EXPECT_EQ(SharedRasters::Find(key(0), makeSlowly).size(), QSize(512, 512)); });
    HandOff::WaitForDone(pool);
    EXPECT_EQ(made, 1);

    // A megabyte each, against a budget of 40: asked for again, the first is kept and the second is not.
    for (int number = 1; number <= 45; ++number) {
        SharedRasters::Find(key(number), make);
        SharedRasters::Find(key(1), make);
    }
    // Counts from here on, so that 0 means "kept" and 1 means "made again".
    made = 0;
    SharedRasters::Find(key(1), make);
    EXPECT_EQ(made, 0);
    SharedRasters::Find(key(2), make);
    EXPECT_EQ(made, 1);
}

TEST(SharedRasters, PooledThreadsDoNotWaitForAMakerThatNeedsThePool) {
    // The program's thread makes a raster and, as Qt does with a large fill, hands part of the work to
    // the pool and waits for it, while every pooled thread asks for the same raster.
    QThreadPool& pool = *QThreadPool::globalInstance();
    const int threads = pool.maxThreadCount();
    // As many threads as there are tasks asking for the raster: if both waited, none would be left
    // for the maker's own task.
    pool.setMaxThreadCount(2);
    // Puts the size back however the test ends.
    const auto restore = qScopeGuard([&] { pool.setMaxThreadCount(threads); });
    // One below the numbers of the test before, so that no raster kept from there is found.
    const SharedRasters::Key key{.source = (qint64(1) << 60) - 1, .size = {64, 64}};
    std::atomic<int> asking = 0;
    bool helped = false;
    const QImage made = SharedRasters::Find(key, [&] {
        for (int thread = 0; thread < 2; ++thread) {
            HandOff::Start(pool, [&] {
                ++asking;
                // Only the size is checked, as a thread that does not wait may get a picture of
                // its own, blue instead of red.
                EXPECT_EQ(SharedRasters::Find(key, [] { return Filled(64, Qt::blue); }).size(),
                          QSize(64, 64));
            });
        }
        while (asking < 2)
            QThread::yieldCurrentThread();
        // Long enough for both to reach the raster, were they to wait for it.
        QThread::msleep(50);
        QSemaphore part;
        HandOff::Start(pool, [&] { part.release(); });
        // The time limit turns a deadlock into a failure: the maker gives up after 5 seconds and
        // returns, which would free the threads waiting for it.
        helped = part.tryAcquire(1, 5000);
        return Filled(64, Qt::red);
    });
    HandOff::WaitForDone(pool);
    EXPECT_TRUE(helped) << "the pooled threads waited for the raster and so held up its making";
    EXPECT_EQ(made.size(), QSize(64, 64));
}

TEST(Geometry, TheWalksUniteAndClipRectanglesExactlyAsQtDoes) {
    // Empty, negative and touching rectangles, and edges between pixels; the walks rely on the same bits.
    std::mt19937 random(7);
    // Zero with either sign, a hair above zero, and whole and broken numbers on both sides of it,
    // so that sums often touch or coincide.
    const double values[] = {0.0, -0.0, 0.5, 1, 3.25, -2, 7.999, 8, -8.001, 1e-9, 1920};
    std::uniform_int_distribution<std::size_t> pick(0, std::size(values) - 1);
    const auto any = [&] {
        // The sign turns where the index is 0, 3, 6 or 9, which makes 4 in 11 of the sizes
        // negative or zero.
        return QRectF(values[pick(random)], values[pick(random)],
                      values[pick(random)] * (pick(random) % 3 ? 1 : -1),
                      values[pick(random)] * (pick(random) % 3 ? 1 : -1));
    };
    const auto bits = [](const QRectF& rect) {
        // Compared as bits, because 0.0 and -0.0 are equal as numbers and QRectF's own comparison
        // allows small differences.
        return std::bit_cast<std::array<std::uint64_t, 4>>(
            std::array{rect.x(), rect.y(), rect.width(), rect.height()});
    };
    for (int round = 0; round < 20000; ++round) {
        const QRectF a = any();
        const QRectF b = any();
        ASSERT_EQ(bits(United(a, b)), bits(a | b)) << round;
        ASSERT_EQ(Covered(a, b), (a & b).toAlignedRect()) << round;
    }
}

TEST_F(Display, GroupsMeasureFromTheirChildrenAlsoWhileHidden) {
    auto& group = stage.Add<Group>();
    group.SetVisible(false);
    group.SetPosition(100, 100);
    auto& picture = group.Add<Bitmap>(Filled(20, Qt::red));
    picture.SetPosition(30, 10);
    // The size counts from the group's origin: 30 + 20 across and 10 + 20 down.
    EXPECT_EQ(group.Size(), QSizeF(50, 30));

    picture.SetScale(-2, 1);
    // Doubled and mirrored about its own origin, the picture reaches from 30 back to -10 within
    // the group, which is 90 to 130 on the stage.
    EXPECT_EQ(group.StageBounds(), QRectF(90, 110, 40, 20));
    group.SetSize(5, 5);
    // A size set by hand does not change the bounds measured from the children.
    EXPECT_EQ(group.ContentBounds(), QRectF(-10, 10, 40, 20));
    EXPECT_EQ(group.Snapshot(group.ContentBounds(), 1).pixelColor(39, 19), Qt::red);
}

TEST_F(Display, ATinyStretchedPictureIsASolidBarAndTintsUnpremultiplied) {
    auto& line = stage.Add<Bitmap>(Filled(2, QColor(100, 100, 100)));
    line.SetPosition(10, 10);
    line.SetScale(100, 2);
    // Red becomes 100 * 3 and is held at 255, green 100 * 0.5 = 50 and blue 100 + 20 = 120.
    line.SetColorTransform({.redMultiplier = 3, .greenMultiplier = 0.5, .blueOffset = 20});
    const QImage image = FullRepaint();
    EXPECT_EQ(image.pixelColor(10, 10), QColor(255, 50, 120));
    // Two pixels stretched a hundredfold end at 10 + 200, so column 209 still has the full colour
    // and 210 none. A smoothed edge would fail here.
    EXPECT_EQ(image.pixelColor(209, 13), QColor(255, 50, 120));
    EXPECT_EQ(image.pixelColor(210, 13), Qt::white);

    const QImage halfClear = ColorTransform{.redOffset = 200}.Apply(Filled(1, QColor(0, 0, 0, 128)));
    // The offset applies to the colour before it is multiplied by the alpha. Stored at half alpha,
    // 200 becomes about 100 and comes back rounded, hence the tolerance.
    EXPECT_NEAR(halfClear.pixelColor(0, 0).red(), 200, 2);
    EXPECT_EQ(halfClear.pixelColor(0, 0).alpha(), 128);
}

TEST_F(Display, LabelsBreakWrapAndElide) {
    auto& label = stage.Add<Label>("a\rb\nc\r\n<b>d</b>");
    // A carriage return, a line feed and the two together each count as one break.
    EXPECT_EQ(label.LineCount(), 4);

    label.SetText("one two three");
    // A width that fits the text exactly must not make it wrap.
    label.SetWidth(label.Style().WidthOf("one two three"));
    EXPECT_EQ(label.LineCount(), 1);
    label.SetWidth(label.Style().WidthOf("three") + 1);
    EXPECT_EQ(label.LineCount(), 3);
    label.SetMaxLines(2);
    EXPECT_EQ(label.LineCount(), 2);
    EXPECT_LE(label.TextSize().width(), label.Width());
}

TEST_F(Display, ALabelIsMeasuredAnewWhenItsTextOrStyleChangesAndItsTwinIsNot) {
    const TextStyle style{.size = 14};
    auto& label = stage.Add<Label>("Wide on the door", style);
    // Same text and style as the first label, so whatever the two may share must not change along
    // with it.
    auto& twin = stage.Add<Label>("Wide on the door", style);
    const QSizeF plain = label.TextSize();
    ASSERT_EQ(twin.TextSize(), plain);

    label.SetText("Wide on the door, again");
    EXPECT_GT(label.TextSize().width(), plain.width());
    label.SetText("Wide on the door");
    EXPECT_EQ(label.TextSize(), plain);
    label.SetStyle({.size = 14, .bold = true});
    EXPECT_GT(label.TextSize().width(), plain.width());
    label.SetStyle({.size = 28});
    EXPECT_GT(label.TextSize().height(), plain.height());
    label.SetStyle(style);
    label.SetWidth(label.Style().WidthOf("Wide on") + 1);
    EXPECT_EQ(label.LineCount(), 3);
    label.SetMaxLines(2);
    EXPECT_EQ(label.LineCount(), 2);
    label.SetStyle({.size = 14, .lineHeight = 2});
    // The second line adds its size times the line height, 14 * 2 = 28, to the height of a single
    // line.
    EXPECT_NEAR(label.TextSize().height(), plain.height() + 14 * 2, 1e-9);

    EXPECT_EQ(twin.TextSize(), plain);
    EXPECT_EQ(twin.LineCount(), 1);
}

TEST_F(Display, ChineseJapaneseAndKoreanTextHasGlyphsOfTheFallbackFont) {
    for (const QString text : {"特写", "カメラ", "한국어"}) {
        QTextLayout layout(text, TextStyle{.size = 14, .bold = true}.Font());
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        const QList<QGlyphRun> runs = layout.glyphRuns();
        // One run means that a single font supplied the whole text; glyphs from several fonts
        // would come as several runs.
        ASSERT_EQ(runs.size(), 1) << qPrintable(text);
        EXPECT_EQ(runs[0].rawFont().familyName(), "WenQuanYi Zen Hei") << qPrintable(text);
        // Glyph 0 is the empty box.
        EXPECT_THAT(runs[0].glyphIndexes(), testing::Not(testing::Contains(0))) << qPrintable(text);
    }
}

TEST_F(Display, TextDrawnByAPaintingThreadEqualsTextDrawnByTheProgramsThread) {
    // Each painting thread draws in fonts of its own, which must draw every glyph as the layout's do.
    auto& plain = stage.Add<Label>("Wide shot, take 3: Anna (left)", TextStyle{.size = 13});
    auto& bold = stage.Add<Label>("CAMERA 2\nDolly in", TextStyle{.size = 21, .bold = true});
    auto& mixed = stage.Add<Label>("Close-up 特写 カメラ", TextStyle{.size = 15});
    for (const Label* label : {&plain, &bold, &mixed}) {
        // Neither zoom is a whole number, and the second also shifts by parts of a pixel, so that
        // glyphs fall between pixels, where differences would show first.
        for (const QTransform& zoom :
             {QTransform::fromScale(1.37, 1.37), QTransform(2.5, 0, 0, 2.5, 0.3, 0.6)}) {
            const auto painted = [&] {
                QImage image(1400, 160, QImage::Format_ARGB32_Premultiplied);
                image.fill(Qt::white);
                label->DrawInto(image, zoom);
                return image;
            };
            QImage onPool;
            PaintQueue::RunPooled([&] { onPool = painted(); });
            const QImage here = painted();
            // Two blank pictures would be equal too, so this first makes sure that something was
            // drawn.
            EXPECT_GT(DifferingPixels(here, Filled(1, Qt::white).scaled(here.size())), 100);
            EXPECT_EQ(DifferingPixels(onPool, here), 0) << qPrintable(label->Text());
        }
    }
}

TEST_F(Display, TextFirstLaidOutOnAPaintingThreadIsDrawnAfterThatThreadHasEnded) {
    // A row of a long list is laid out only once it shows, which may be on a painting thread; fonts and
    // what they hold belong to the thread that made them.
    const auto row = [&](double width) -> Label& {
        auto& label = stage.Add<Label>("Slow dolly past the window", TextStyle{.size = 15});
        label.SetWidth(width);
        label.SetMaxLines(2);
        return label;
    };
    const auto painted = [](const Label& label, double zoom) {
        QImage image(700, 120, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        label.DrawInto(image, QTransform::fromScale(zoom, zoom));
        return image;
    };
    const Label& laidOutThere = row(400);
    PaintQueue::RunPooled([&] { painted(laidOutThere, 1); });
    QThreadPool& pool = *QThreadPool::globalInstance();
    const int expiry = pool.expiryTimeout();
    // Idle threads now end at once instead of lingering, and the wait gives them the time to. The
    // label's layout then has to do without the thread that made it.
    pool.setExpiryTimeout(0);
    pool.waitForDone();
    pool.setExpiryTimeout(expiry);

    // One unit wider, so that it is laid out on its own and finds nothing kept from the first
    // label. As the text fits on one line either way, both must look the same.
    const Label& laidOutHere = row(401);
    ASSERT_EQ(laidOutHere.LineCount(), 1);
    for (const double zoom : {1.0, 2.3}) {
        const QImage expected = painted(laidOutHere, zoom);
        EXPECT_GT(DifferingPixels(expected, Filled(1, Qt::white).scaled(expected.size())), 100);
        EXPECT_EQ(DifferingPixels(painted(laidOutThere, zoom), expected), 0) << zoom;
        QImage onPool;
        PaintQueue::RunPooled([&] { onPool = painted(laidOutThere, zoom); });
        EXPECT_EQ(DifferingPixels(onPool, expected), 0) << zoom;
    }
}

TEST_F(Display, PointerEventsGoToWhatIsUnderThePointerAndBubbleUntilStopped) {
    std::vector<std::string> log;
    const auto listen = [&](Element& element, PointerEventType type, const char* name, bool stop = false) {
        // The name and the flag are copied, as the handler outlives this call; the log is shared
        // by all handlers.
        element.On(type, host.Bind([&log, name, stop](PointerEvent& event) {
            log.emplace_back(name);
            event.stopped = stop;
        }));
    };
    auto& box = stage.Add<Group>();
    auto& left = box.Add<Bitmap>(Filled(50, Qt::red));
    auto& right = box.Add<Bitmap>(Filled(50, Qt::red));
    right.SetX(50);
    listen(left, PointerEventType::Down, "left down");
    listen(box, PointerEventType::Down, "box down", true);
    listen(stage, PointerEventType::Down, "stage down");
    listen(left, PointerEventType::Out, "left out");
    listen(left, PointerEventType::Up, "left up");
    listen(right, PointerEventType::Up, "right up");
    listen(right, PointerEventType::Click, "right click");
    listen(box, PointerEventType::Click, "box click");

    stage.PointerDown({10, 10});
    // Pressed on the left picture and released on the right one: neither gets the click, which
    // goes to the group that holds both. The stage hears nothing of the press, because the group
    // stopped it.
    stage.PointerUp({60, 10});

    EXPECT_THAT(log, ElementsAre("left down", "box down", "left out", "right up", "box click"));
}

TEST_F(Display, ATextFieldHandsBackCarriageReturnsAlsoAfterItIsHidden) {
    TextField field(host.GetWindow(), true);
    field.Show();
    field.SetText("a\rb\nc\r\nd");
    field.Hide();
    // Each kind of break comes back as one carriage return, the pair included.
    EXPECT_EQ(field.Text(), "a\rb\rc\rd");
}

TEST_F(Display, APastedTextIsCutToWhatAFieldKeeps) {
    TextField field(host.GetWindow(), true);
    field.Show();
    field.SetText("ab");
    // Selects the "b", which the pasted text then replaces. The "a" stays, so the whole is one
    // character more than the field keeps.
    field.Select(1, 2);
    QTextEdit* edit = nullptr;
    for (QWidget* widget : QApplication::allWidgets())
        edit = edit ? edit : qobject_cast<QTextEdit*>(widget);
    ASSERT_TRUE(edit);
    // One character here, but three bytes in UTF-8, so a limit counted in bytes would leave far
    // fewer.
    QApplication::clipboard()->setText(QString(TextField::mostCharacters, QChar(0x20ac)));
    edit->paste();
    EXPECT_EQ(field.Text().size(), TextField::mostCharacters);
    EXPECT_TRUE(field.Text().startsWith("a\u20ac"));
}

TEST_F(Display, APageGrowsWithItsScaleAlsoWhereTheStyleSheetSetsSizes) {
    const auto inkWidth = [&](const QString& html, double scale) {
        HtmlView view(host.GetWindow(), scale);
        view.SetViewport(stage.Rect());
        view.LoadString(html);
        view.Show();
        const QImage ink = host.GetWindow().Screenshot().createMaskFromColor(qRgb(255, 255, 255));
        return QRegion(QBitmap::fromImage(ink)).boundingRect().width();
    };
    // One page has the default size, one sets points and one pixels. At scale 2 each has to become
    // twice as wide, give or take 8 pixels.
    for (const char* html : {"Plain words", "<p style='font-size: 12pt'>Some <b>points</b></p>",
                             "<p style='font-size: 20px'>Some pixels</p>"})
        EXPECT_NEAR(inkWidth(html, 2), 2 * inkWidth(html, 1), 8) << html;
}

TEST(Assets, EveryDrawingLoadsAndDrawsSomething) {
    for (const auto& [folder, load] : {std::pair{"Icons", &Artwork::Icon}, {"Symbols", &Artwork::Symbol}}) {
        const auto files = QDir(SourcePath("assets/") + folder).entryInfoList(QDir::Files);
        // An empty or misnamed folder would otherwise pass, as the loop would have nothing to
        // check.
        EXPECT_FALSE(files.isEmpty());
        for (const QFileInfo& file : files)
            EXPECT_FALSE(load(file.completeBaseName()).DrawnBounds().isEmpty())
                << qPrintable(file.fileName());
    }
}

} // namespace
