/*
 * Makes an owner's lifetime token on first request; the owner holds the sole strong reference, so
 * its destruction expires every weak one.
 */
#include "Platform/Owner.h"

#include "Platform/Ref.h"

#include <stdexcept>

std::weak_ptr<const void> Owner::Lifetime() const {
    if (!lifetime)
        lifetime = std::make_shared<char>();
    return lifetime;
}

void Owner::Adopt(Owner& dependent) {
    adopted.push_back(dependent.shared_from_this());
}

void ThrowExpiredReference() {
    throw std::logic_error("Use of a reference to an object that is gone");
}
