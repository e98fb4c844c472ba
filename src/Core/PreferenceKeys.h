#pragma once

#include "Core/Realm.h"

#include <QString>

/// The name of an entry in the preferences file, tied to the type of its value.
template <class Value>
struct PreferenceKey {
    const char* name;
};

/// Every key of the preferences file. Those with a default get it in Preferences::InitDefaults; an absent
/// key reads as false, 0 or "".
namespace Pref {

using Flag = PreferenceKey<bool>;
using Count = PreferenceKey<int>;
using EpochSeconds = PreferenceKey<qint64>;
using Real = PreferenceKey<double>;
using Text = PreferenceKey<QString>;

// The installation.
inline constexpr Text currentVersionNumber{"currentVersionNumber"};
inline constexpr Flag fullScreen{"fullScreen"};
inline constexpr Flag autoAddCameraRoll{"autoAddCameraRoll"};
inline constexpr Count changeLogLength{"changeLogLength"};

// The current scene and the file browser's folder.
inline constexpr Text currentFilename{"currentFilename"};
inline constexpr PreferenceKey<Realm> currentFileRealm{"currentFileRealm"};
inline constexpr Text currentBrowseLocation{"currentBrowseLocation"};
inline constexpr PreferenceKey<Realm> currentBrowseRealm{"currentBrowseRealm"};

// One-time hints.
inline constexpr Flag advertisedTutorials{"advertisedTutorials"};
inline constexpr Flag imagePropTutorial{"imagePropTutorial"};
inline constexpr Flag didSaveExpansion{"didSaveExpansion"};
inline constexpr Flag seenDemo1{"seenDemo1"};
inline constexpr Flag shownTimelineVideo{"shownTimelineVideo"};
inline constexpr Count newSceneCount{"newSceneCount"};
inline constexpr Count saveAsCount{"saveAsCount"};

// Schedules.
inline constexpr EpochSeconds nextUpdateCheck{"nextUpdateCheck"};
inline constexpr EpochSeconds nextAlertCheck{"nextAlertCheck"};
inline constexpr EpochSeconds nextAutoSync{"nextAutoSync"};
inline constexpr Count nextAlertTacho{"nextAlertTacho"}; ///< The highest developer alert already handled.

// The shot list; the two schemes are those that new scenes start with.
inline constexpr Count shotNumbering{"shotNumbering"};
inline constexpr Count versionNumbering{"versionNumbering"};
inline constexpr Flag shotListDisplayOrder{"shotListDisplayOrder"};

// Export.
inline constexpr Flag pdfTypeName{"pdfTypeName"};
inline constexpr Flag pdfTypeCode{"pdfTypeCode"};
inline constexpr Flag pdfLens{"pdfLens"};
inline constexpr Flag pdfProps{"pdfProps"};
inline constexpr Flag pdfGear{"pdfGear"};
inline constexpr Flag pdfCrew{"pdfCrew"};
inline constexpr Flag pdfStoryboards{"pdfStoryboards"};
inline constexpr Flag pdfFrameForAction{"pdfFrameForAction"};
inline constexpr Flag pdfSplitDiagramPages{"pdfSplitDiagramPages"};
inline constexpr Flag pdfNoMasterPage{"pdfNoMasterPage"};
inline constexpr Flag exportAsPDF{"exportAsPDF"};
inline constexpr Flag exportAsSceneFile{"exportAsSceneFile"};
inline constexpr Flag exportAsJPG{"exportAsJPG"};
inline constexpr Flag exportAsCSV{"exportAsCSV"};
inline constexpr Flag shareFolderMode{"shareFolderMode"};
inline constexpr Flag sharingPanel{"sharingPanel"};

// The viewfinder, which fills in its own defaults.
inline constexpr Text viewfinderCameraName{"viewfinderCameraName"};
inline constexpr Real viewfinderCameraWidth{"viewfinderCameraWidth"};
inline constexpr Real viewfinderCameraHeight{"viewfinderCameraHeight"};
inline constexpr Text viewfinderAspectRatioName{"viewfinderAspectRatioName"};
inline constexpr Real viewfinderAspectRatioWidth{"viewfinderAspectRatioWidth"};
inline constexpr Real viewfinderAspectRatioHeight{"viewfinderAspectRatioHeight"};

// Account and sync.
inline constexpr Text userKey{"userKey"};
inline constexpr Text emailAddress{"emailAddress"};
inline constexpr Text firstName{"firstName"};
inline constexpr Text lastName{"lastName"};
inline constexpr Text syncProvider{"syncProvider"};
inline constexpr Flag autoSync2{"autoSync2"};
inline constexpr Text dropboxLoginState{"dropboxLoginState"};
inline constexpr EpochSeconds dropboxLoginTime{"dropboxLoginTime"};
inline constexpr Text dropboxRootHash{"dropboxRootHash"};

// Part of the file format, but read by nothing.
inline constexpr Text qmrAppSession{"qmrAppSession"};
inline constexpr Text installID{"installID"};
inline constexpr Count formatsCount{"formatsCount"};
inline constexpr Text syncAccountName{"syncAccountName"};
inline constexpr Text createDefaultFolders{"createDefaultFolders"};

} // namespace Pref
