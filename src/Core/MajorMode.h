#pragma once

/// Which of the program's three screens is showing.
enum class MajorMode { Launcher, Editor, ViewFinder };
