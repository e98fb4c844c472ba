#include "Platform/SingleInstance.h"
#include "Platform/SafeFile.h"

#include <QSysInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using Outcome = SingleInstance::Outcome;

TEST(SingleInstance, ALiveCopyTakesOverAndALockFromAnotherMachineStopsNoStart) {
    const QTemporaryDir home;
    const QDir folder(home.path());
    {
        SingleInstance running(folder);
        ASSERT_EQ(running.Claim({}), Outcome::First);
        SingleInstance later(folder);
        EXPECT_EQ(later.Claim({"/Scenes/Take.qmr"}), Outcome::HandedOver);
    }

    // As left in a home folder that another computer shares, or that was restored from one.
    const QString elsewhere = QSysInfo::machineHostName() + "-other";
    ASSERT_FALSE(SafeFile::Write(folder.filePath(".running"),
                                 ("4242\nplotvane\n" + elsewhere + "\n0123456789abcdef\n").toUtf8()));
    SingleInstance started(folder);
    EXPECT_EQ(started.Claim({}), Outcome::Shared);
    SingleInstance next(folder);
    EXPECT_EQ(next.Claim({}), Outcome::HandedOver) << "the copy that started holds the folder";
}

} // namespace
