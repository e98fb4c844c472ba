#pragma once

/// What the writer and the reader of a scene file agree on.
namespace SceneFormat {

inline constexpr auto root = "PlotvaneDocument";
inline constexpr auto preamble = "DocumentPreamble";
inline constexpr auto currentSnapshot = "CurrentSnapshot";
inline constexpr auto layerStates = "LayerStates";
inline constexpr auto sceneSettings = "SceneSettings";
/// Holds counts by which a reader can tell a damaged file.
inline constexpr auto postScript = "DocumentPostScript";

inline constexpr auto magicPhrase = "Quillmoor Plotvane Scene";

} // namespace SceneFormat
