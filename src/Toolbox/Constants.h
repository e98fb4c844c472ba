#pragma once

#include <QString>

class Settings;

/// The addresses of the maker's services. Each is empty while its base address is not set.
struct Constants {
    explicit Constants(const Settings& settings);

    QString apiBaseUrl;
    QString wwwBaseUrl;
    // These end in a slash.
    QString accountRoot;
    QString syncRoot;
    QString feedsRoot;
};
