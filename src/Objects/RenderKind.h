#pragma once

/// Which objects a render pass makes anew.
enum class RenderKind {
    /// Those that asked for it.
    Requested,
    All,
    /// After a pan: those that came onto the screen or left it.
    PostPan,
};
