#pragma once

#include <memory>

/// What a machine offers beyond files and the network. Each is null where there is no such service.
struct DeviceServices {};
