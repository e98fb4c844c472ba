#pragma once

#include "Platform/ShareSheet.h"

class Host;

/// A desktop has no share sheet. Where it stands in for a device, it shows the folder that holds the file.
class DesktopShareSheet : public ShareSheet {
public:
    explicit DesktopShareSheet(Host& host) : host(host) {}

    void Share(const SharedFile& file, Done done) override;

private:
    Host& host;
};
