/*
 * Writes, copies and moves small files in a temporary folder and checks both what each call
 * returns and what is left on disk. A result that holds a text is an error, so ASSERT_FALSE around
 * a call means that it worked. The fixture gives each test a fresh folder, and tests that need an
 * existing file write it first.
 */
#include "Platform/SafeFile.h"
#include "support/FullDisk.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

class SafeFileTest : public testing::Test {
protected:
    QTemporaryDir folder;
    // Must stay below folder: members are initialised in the order of their declaration, and this
    // path is built from that one.
    QString scene = folder.filePath("Scene.qmr");
};

TEST_F(SafeFileTest, AWriteThatIsCutShortLeavesTheOldFileWhole) {
    ASSERT_FALSE(SafeFile::Write(scene, "old"));

    // The small text fails only when the buffer is flushed, the large one in the write itself.
    for (const qsizetype size : {100, 1'000'000}) {
        // Declared outside the block, so that it can be checked after the full disk is gone.
        SafeFile::Error error;
        {
            const FullDisk full(10);
            error = SafeFile::Write(scene, QByteArray(size, 'x'));
        }
        ASSERT_TRUE(error) << size;
        EXPECT_EQ(*error, "The disk is full.") << size;
        EXPECT_EQ(SafeFile::Read(scene), "old");
        // Hidden files count too: a temporary file left behind by the failed write would make this
        // 2.
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    }
}

TEST_F(SafeFileTest, AFailedWriteSaysWhatStoodInTheWay) {
    EXPECT_EQ(SafeFile::Write(folder.filePath("Gone/Scene.qmr"), "x"), "The folder does not exist.");
    // Makes a folder at the very path that the file should take.
    ASSERT_TRUE(QDir().mkpath(scene));
    EXPECT_EQ(SafeFile::Write(scene, "x"), "A folder of that name is in the way.");

    // The owner of every file may write anywhere.
    if (geteuid() == 0)
        return;
    const QString locked = folder.filePath("Locked");
    ASSERT_TRUE(QDir().mkdir(locked));
    // The owner may list and enter the folder but not create anything in it.
    ASSERT_TRUE(QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner));
    EXPECT_EQ(SafeFile::Write(locked + "/Scene.qmr", "x"), "There is no permission to write there.");
}

TEST_F(SafeFileTest, OwnerOnlyAlsoTightensAnExistingFile) {
    ASSERT_FALSE(SafeFile::Write(scene, "open"));
    ASSERT_TRUE(QFile::setPermissions(scene, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));

    ASSERT_FALSE(SafeFile::Write(scene, "secret", SafeFile::Access::OwnerOnly));

    EXPECT_FALSE(QFile::permissions(scene) & (QFile::ReadGroup | QFile::ReadOther));
    EXPECT_EQ(SafeFile::Read(scene), "secret");
}

TEST_F(SafeFileTest, CopyAndMoveReplaceTheTargetOnlyWhenThereIsASource) {
    // Neither Trash nor Sub exists yet, so the move has to make them.
    const QString target = folder.filePath("Trash/Sub/Scene.qmr");
    ASSERT_FALSE(SafeFile::Write(scene, "first"));
    ASSERT_FALSE(SafeFile::Move(scene, target));
    EXPECT_EQ(SafeFile::Read(scene), std::nullopt);

    // The source is gone since the move, and a folder is no source either. All three calls must
    // fail and leave "first" in the target.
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
