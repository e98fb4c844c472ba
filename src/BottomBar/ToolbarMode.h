#pragma once

/// The faces of the toolbar.
enum class ToolbarMode {
    /// The buttons and the timeline.
    Toolbar,
    /// A prompt for the next tap on the diagram.
    NextStep,
    /// The status line of the launch screen.
    PlainText,
    /// Only the background, half transparent.
    Viewfinder,
    None,
};

/// The mark at the end of a next-step prompt.
enum class NextStepStyle { Cancel, OK };
