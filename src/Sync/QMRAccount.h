#pragma once

#include "Platform/Owner.h"

class Document;

/// The client of the account service.
class QMRAccount : public Owner {
public:
    explicit QMRAccount(Document&) {}
};
