#pragma once

/// How much of the diagram a render pass renews.
enum class RenderKind {
    /// Only the objects that asked for it.
    Plain,
    All,
    /// What a pan has brought on screen or taken off it.
    PostPan,
};
