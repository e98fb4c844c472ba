#pragma once

#include <QString>

#include <optional>

/// What the user answered when asked to name a new shot or version. The texts are exactly as typed.
struct NicknameAnswer {
    /// "OK" rather than "Cancel".
    bool accepted = false;
    QString nickname;
    /// Phones do not ask for one.
    std::optional<QString> description;
};
