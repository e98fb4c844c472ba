/*
 * Lays a user's ini file over a shipped one and checks which value wins for each key.
 */
#include "Platform/Settings.h"
#include "Platform/SafeFile.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(SettingsTest, TheUsersFileOverridesTheShippedOneKeyByKey) {
    const QTemporaryDir folder;
    const QString shipped = folder.filePath("shipped.ini");
    const QString own = folder.filePath("own.ini");
    ASSERT_FALSE(SafeFile::Write(shipped, "apiBaseUrl=https://a.test\nwwwBaseUrl=https://w.test\n"
                                          "forumUrl=https://f.test/?tags=a,b\n"));
    // The user's file does not exist yet, so the shipped value stands.
    EXPECT_EQ(Settings(shipped, own).apiBaseUrl, "https://a.test");

    ASSERT_FALSE(SafeFile::Write(own, "apiBaseUrl=http://127.0.0.1:8080/\nwwwBaseUrl=\n"));
    const Settings settings(shipped, own);

    // The slash at the end of the address is dropped.
    EXPECT_EQ(settings.apiBaseUrl, "http://127.0.0.1:8080");
    // An empty value in the user's file still counts and hides the shipped one.
    EXPECT_EQ(settings.wwwBaseUrl, "");
    // QSettings takes a bare comma for a list separator; the address must come back in one piece.
    EXPECT_EQ(settings.forumUrl, "https://f.test/?tags=a,b");
    EXPECT_TRUE(settings.MissingAddressText("wwwBaseUrl").contains(own));
}
