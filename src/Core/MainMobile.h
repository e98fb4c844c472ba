#pragma once

#include "Core/GlobalInit.h"

/// The program, on whatever host. It shows the splash picture until the document has built its screen.
class MainMobile : public Owner {
public:
    explicit MainMobile(Host& host);

    /// To be called once, as an event, when the window has its first size.
    void ApplicationComplete();

    /// Only after `ApplicationComplete`.
    Document& TheDoc() const { return globalInit.TheDoc(); }

private:
    void ShowSplash();

    Host& host;
    GlobalInit globalInit;
};
