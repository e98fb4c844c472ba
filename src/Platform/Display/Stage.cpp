#include "Platform/Display/Stage.h"

#include "Platform/Display/DamageRegion.h"
#include "Platform/Display/PaintContext.h"
#include "Platform/EventGuard.h"

#include <algorithm>

namespace {

bool Holds(const std::vector<Ref<Element>>& chain, const Ref<Element>& element) {
    return std::ranges::find(chain, element) != chain.end();
}

bool AnyOverlap(const std::vector<QRect>& rects) {
    for (auto rect = rects.begin(); rect != rects.end(); ++rect) {
        if (std::any_of(rect + 1, rects.end(),
                        [&rect](const QRect& other) { return other.intersects(*rect); }))
            return true;
    }
    return false;
}

} // namespace

Stage::Stage(EventGuard& guard, QSize size) : guard(guard) {
    SetSize(size.width(), size.height());
    SetBackground(Qt::white);
}

void Stage::Resize(QSize size, double newPixelRatio) {
    if (std::exchange(pixelRatio, newPixelRatio) != newPixelRatio)
        ContentChanged();
    if (QSizeF(size) == Size())
        return;
    SetSize(size.width(), size.height());
    guard.Run([this] { resized.Emit(); });
}

void Stage::PointerDown(QPointF point, bool doubleClick) {
    guard.Run([&] {
        pressed = TrackPointer(point);
        buttonDown = true;
        if (!doubleClick || gestureOwners.empty()) {
            gestureOwners.clear();
            lastPressed = pressed;
        } else if (!Holds(pressed, gestureOwners.front())) {
            // The second click lands on what the first one brought up: it belongs to the ended gesture.
            pressed.clear();
            return;
        }
        Bubble(PointerEventType::Down, Chain(pressed));
    });
}

void Stage::PointerMove(QPointF point) {
    guard.Run([&] {
        Chain chain = TrackPointer(point);
        Bubble(PointerEventType::Move, buttonDown ? WithinGesture(std::move(chain)) : chain);
    });
}

void Stage::PointerUp(QPointF point) {
    guard.Run([&] {
        Chain chain = WithinGesture(TrackPointer(point));
        const Chain pressedOn = std::exchange(pressed, {});
        buttonDown = false;
        Bubble(PointerEventType::Up, chain);
        std::erase_if(chain, [&](const Ref<Element>& element) {
            return !element || !Holds(pressedOn, element) || !element->IsOnStage();
        });
        Bubble(PointerEventType::Click, chain);
    });
}

void Stage::EndGesture() {
    // A row or button that closes its box on the release has ended the gesture as well: the second press
    // of a double click would otherwise land on what the box uncovered.
    if (gestureOwners.empty())
        gestureOwners = buttonDown ? pressed : lastPressed;
}

Stage::Chain Stage::WithinGesture(Chain chain) const {
    if (!gestureOwners.empty())
        std::erase_if(chain, [this](const Ref<Element>& element) { return !Holds(gestureOwners, element); });
    return chain;
}

void Stage::PointerGone() {
    guard.Run([this] { SetHovered({}); });
}

void Stage::Wheel(const WheelEvent& event) {
    guard.Run([&] { wheel.Emit(event); });
}

void Stage::Pinch(const PinchEvent& event) {
    guard.Run([&] { pinch.Emit(event); });
}

void Stage::KeyDown(const KeyEvent& event) {
    guard.Run([&] { keyDown.Emit(event); });
}

Stage::Chain Stage::ChainAt(QPointF point) {
    Element* hit = Rect().contains(point) ? Pick(point) : nullptr;
    Chain chain;
    for (Element* element = hit ? hit : this; element; element = element->Parent())
        chain.emplace_back(element);
    return chain;
}

Stage::Chain Stage::TrackPointer(QPointF point) {
    pointerPosition = point;
    Chain chain = ChainAt(point);
    SetHovered(chain);
    return chain;
}

void Stage::SetHovered(const Chain& chain) {
    const Chain before = std::exchange(hovered, chain);
    const auto notify = [this](PointerEventType type, const Chain& elements, const Chain& except) {
        for (const Ref<Element>& element : elements) {
            PointerEvent event{pointerPosition, element.Get(), buttonDown};
            if (element && !Holds(except, element))
                element->Notify(type, event);
        }
    };
    notify(PointerEventType::Out, before, chain);
    notify(PointerEventType::Over, chain, before);
}

void Stage::Bubble(PointerEventType type, const Chain& chain) {
    if (chain.empty())
        return;
    PointerEvent event{pointerPosition, chain.front().Get(), buttonDown};
    for (const Ref<Element>& element : chain) {
        if (element && !event.stopped)
            element->Notify(type, event);
    }
}

QRegion Stage::TakeDamage() {
    QRegion taken = std::exchange(unpainted, {});
    retrying = !taken.isEmpty();
    if (!changed && !descendantChanged)
        return taken;
    DamageRegion damage(Rect().toAlignedRect());
    Settle({}, &damage);
    return taken.isEmpty() ? damage.Region() : taken + damage.Region();
}

void Stage::PaintRegion(QPainter& painter, const QRegion& region) const {
    // A region is cut into bands; walking the tree once for each would be wasteful.
    DamageRegion parts(Rect().toAlignedRect());
    for (const QRect& rect : region)
        parts.AddExactly(rect);
    FrameDamage frame{.pieces = parts.Rects()};
    // What is painted over the raster must be painted once, so rectangles that overlap are cut apart.
    if (AnyOverlap(frame.pieces)) {
        const QRegion whole = parts.Region();
        frame.pieces.assign(whole.begin(), whole.end());
    }
    painter.setRenderHints(smoothPainting);
    try {
        for (const QRect& rect : frame.pieces) {
            painter.resetTransform();
            painter.setClipRect(rect);
            Paint({.painter = painter,
                   .pixelRatio = painter.device()->devicePixelRatioF(),
                   .window = rect,
                   .frame = &frame});
            frame.first = false;
        }
    } catch (...) {
        // The raster may have been laid where nothing over it was painted yet: the whole frame is painted
        // again with the next, once, so that a fault that stays does not repaint every frame.
        if (!std::exchange(retrying, false)) {
            for (const QRect& rect : frame.pieces)
                unpainted += rect;
        }
        throw;
    }
    retrying = false;
}
