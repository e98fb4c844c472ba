#pragma once

/// Whether a box lets input through to what lies around it. A modal box is closed only by its own
/// rows and buttons or by its owner.
enum class Modality { Modeless, Modal };
