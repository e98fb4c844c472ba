#pragma once

enum class TimelineMode {
    /// Every object is shown; the steps have no effect.
    Off,
    /// Taps on objects switch their presence and facings at the current step.
    Edit,
    /// The diagram shows the current step.
    Pause,
    /// The transition to the next step plays at the step's speeds.
    Play,
};
