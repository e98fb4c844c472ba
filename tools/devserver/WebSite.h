#pragma once

#include "devserver/Exchange.h"

#include <optional>

namespace Dev {

class AccountService;

/// The feeds (crash reports, camera formats), the form posts and the pages of the web site.
class WebSite {
public:
    explicit WebSite(AccountService& accounts);

    /// No value for a request that is not this service's.
    std::optional<Reply> Handle(const Request& request);

    QString version;
    QString alertPage = "# No alerts.\n";
    /// What reports and form posts must carry; while empty, any text but the empty one will do.
    QString submitMagic;

private:
    Reply Receive(const QString& magic) const;
    Reply Register(const Fields& form);

    AccountService& accounts;
};

} // namespace Dev
