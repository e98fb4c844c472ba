#pragma once

#include "Platform/Callback.h"

class Document;

enum class Permission { Storage, Camera, Photos };
using PermissionList = std::vector<Permission>;

/// Asks a device's user for run-time permissions.
class Permissions : public Owner {
public:
    explicit Permissions(Document&) {}

    /// Calls `done` with the granted and the denied permissions; at once where nothing has to be asked.
    void DoPermissionCheck(const PermissionList& /*wanted*/, bool /*required*/,
                           Callback<void(const PermissionList&, const PermissionList&)> done) {
        done({}, {});
    }
};
