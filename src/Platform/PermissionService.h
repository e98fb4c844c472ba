#pragma once

#include "Platform/Callback.h"

#include <vector>

enum class Permission { Storage, Camera, Photos };
using PermissionList = std::vector<Permission>;

/// The run-time permissions of a phone or tablet.
class PermissionService {
public:
    virtual ~PermissionService() = default;

    /// Once, before anything else.
    virtual void Init() = 0;
    virtual bool IsGranted(Permission permission) const = 0;
    /// Lets the system ask the user. The answer comes on a later turn of the event loop.
    virtual void Request(Permission permission, Callback<void(bool granted)> answer) = 0;
    /// Shows the program's page of the system settings.
    virtual void OpenSettings() = 0;
};
