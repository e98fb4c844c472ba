#pragma once

#include "Platform/Owner.h"

class Document;

/// Composes mail with the system's mail program.
class SendEmail : public Owner {
public:
    explicit SendEmail(Document&) {}
};
