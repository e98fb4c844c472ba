#include "Platform/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace {

/// While it lives, no file can grow beyond the limit, as on a disk that has filled up.
class FullDisk {
public:
    explicit FullDisk(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &before);
        const rlimit limit{bytes, before.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FullDisk() {
        setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, handler);
    }

private:
    rlimit before{};
    void (*handler)(int) = std::signal(SIGXFSZ, SIG_IGN);
};

class SafeFileTest : public testing::Test {
protected:
    QTemporaryDir folder;
    QString scene = folder.filePath("Scene.qmr");
};

TEST_F(SafeFileTest, AWriteThatIsCutShortLeavesTheOldFileWhole) {
    ASSERT_FALSE(SafeFile::Write(scene, "old"));

    // The small text fails only when the buffer is flushed, the large one in the write itself.
    for (const qsizetype size : {100, 1'000'000}) {
        SafeFile::Error error;
        {
            const FullDisk full(10);
            error = SafeFile::Write(scene, QByteArray(size, 'x'));
        }
        ASSERT_TRUE(error) << size;
        EXPECT_FALSE(error->isEmpty());
        EXPECT_EQ(SafeFile::Read(scene), "old");
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    }
}

TEST_F(SafeFileTest, OwnerOnlyAlsoTightensAnExistingFile) {
    ASSERT_FALSE(SafeFile::Write(scene, "open"));
    ASSERT_TRUE(QFile::setPermissions(scene, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));

    ASSERT_FALSE(SafeFile::Write(scene, "secret", SafeFile::Access::OwnerOnly));

    EXPECT_FALSE(QFile::permissions(scene) & (QFile::ReadGroup | QFile::ReadOther));
    EXPECT_EQ(SafeFile::Read(scene), "secret");
}

TEST_F(SafeFileTest, CopyAndMoveReplaceTheTargetOnlyWhenThereIsASource) {
    const QString target = folder.filePath("Trash/Sub/Scene.qmr");
    ASSERT_FALSE(SafeFile::Write(scene, "first"));
    ASSERT_FALSE(SafeFile::Move(scene, target));
    EXPECT_EQ(SafeFile::Read(scene), std::nullopt);

    EXPECT_TRUE(SafeFile::Copy(scene, target));
    EXPECT_TRUE(SafeFile::Move(scene, target));
    EXPECT_TRUE(SafeFile::Copy(folder.path(), target));
    EXPECT_EQ(SafeFile::Read(target), "first");

    ASSERT_FALSE(SafeFile::Write(scene, "second"));
    EXPECT_FALSE(SafeFile::Copy(scene, target));
    EXPECT_EQ(SafeFile::Read(target), "second");

    ASSERT_FALSE(SafeFile::Write(scene, "third"));
    EXPECT_FALSE(SafeFile::Move(scene, target));
    EXPECT_EQ(SafeFile::Read(target), "third");
}

} // namespace
