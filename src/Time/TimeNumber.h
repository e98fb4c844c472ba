#pragma once

#include "Time/Slice.h"
#include "Time/Transition.h"

class NormalMenuItem;

/// A numbered time step. It owns the transition to the next step and the speeds at which that plays.
class TimeNumber : public Slice {
public:
    static constexpr int maxSpeed = 5;
    static constexpr int defaultSpeed = 3;

    explicit TimeNumber(Document& theDoc);

    /// The rank among the steps, counted from 1.
    void SetNumber(int number);
    const QString& NumberText() const;

    /// What the step's two speeds stand for.
    TransitionDurations CalculateDurations() const;

    Transition transition;

protected:
    void Action() override;
    void AdditionalWrapAsXML(XmlNode element) const override;
    void AdditionalUnwrapXML(XmlNode element) override;

private:
    void ContextMenu();
    /// Whether the timeline may take one more step or label; when not, the user is told of the limit.
    bool AdmitsSlice();
    void MenuInsertTimeBefore();
    void MenuInsertTimeAfter();
    void MenuDeleteTime();
    void MenuInsertLabelBefore();
    void MenuActorSpeed(int level);
    void MenuCameraSpeed(int level);
    void MenuSame(bool same);
    void SetSpeeds(int actor, int camera);

    Label& numberLabel;
    int actorSpeed = defaultSpeed;
    int cameraSpeed = defaultSpeed;
    bool sameSpeed = true;
    /// The rows of the open menu.
    Ref<NormalMenuItem> actorMeter;
    Ref<NormalMenuItem> cameraMeter;
};
