/*
 * Checks two pure rules of syncing: which command a record leads to, and which paths may take
 * part. A table row gives the copy both sides held before and the copies they hold now. Report
 * feeds these to a fresh SyncRecord in two rounds, first the old state and then the new one, and
 * Decide is asked once, after the second. The path rules need no record and are checked directly
 * against ValidatePath.
 */
#include "Sync/Sync.h"

#include <gtest/gtest.h>

namespace {

using enum SyncCommand;

/// A file on one side at one moment; absent without a time.
struct Copy {
    // Zero makes Report skip the side altogether. Otherwise only the order of the times counts in
    // the table, as in 200 against 300 for the later edit.
    qint64 time = 0;
    qint64 size = 0;
    const char* hash = "";
};

struct Situation {
    const char* name;
    /// On both sides at the end of the last run.
    Copy before;
    Copy local;
    Copy remote;
    SyncCommand expected;
    // Set in the rows where the listing came back empty, so that a missing remote copy can't be
    // taken for a deletion: an unchanged local file is then uploaded instead of deleted.
    bool safeMode = false;
};

void Report(SyncRecord& record, const Copy& local, const Copy& remote) {
    // A side without a copy makes no Note call below, so its flag has to be cleared here or a file
    // deleted since the first round would still count as present.
    record.localNewPresent = record.remoteNewPresent = false;
    if (local.time != 0) {
        const LocalFile file{.path = "A.qmr", .size = local.size, .modTime = local.time};
        SyncDecision::NoteLocalFile(record, file);
        SyncDecision::NoteIndexed(record, file, local.hash);
    }
    if (remote.time != 0) {
        SyncDecision::NoteRemoteFile(
            record, {.path = "A.qmr", .size = remote.size, .md5 = remote.hash, .modTime = remote.time});
    }
}

TEST(SyncDecisions, FollowTheTable) {
    constexpr Copy none, old{100, 10, "aa"}, unhashed{100, 10, ""};
    // Times decide only when both sides have changed, and a tie goes to the service: 200 against
    // 200 gives DownloadChanged. With a change on one side the clock is ignored, so an edit
    // stamped 50 still beats the old copy of 100. Hashes compare without regard to case ("aa"
    // equals "AA"), and a later time with the same hash is no edit. A deletion on one side wins
    // over an edit on the other.
    constexpr Situation situations[] = {
        {"unchanged", old, old, old, None},
        {"new on the device", none, old, none, UploadNew},
        {"new on the service", none, none, old, DownloadNew},
        {"listed without a hash", none, none, unhashed, None},
        {"the same is new on both sides", none, old, {300, 10, "AA"}, None},
        {"two are new, the local one later", none, {200, 11, "bb"}, old, UploadChanged},
        {"two of one size are new, the remote one later", none, old, {200, 10, "bb"}, DownloadChanged},
        {"deleted on the device", old, none, old, DeleteRemote},
        {"deleted on the device, empty listing", old, none, none, DeleteRemote, true},
        {"deleted on the service", old, old, none, DeleteLocal},
        {"deleted on both sides", old, none, none, DeleteRemote},
        {"empty listing: the service has lost it", old, old, none, UploadNew, true},
        {"empty listing, edited", old, {200, 11, "bb"}, none, UploadNew, true},
        {"edited on the device", old, {200, 11, "bb"}, old, UploadChanged},
        {"edited on the device, same size", old, {200, 10, "bb"}, old, UploadChanged},
        {"edited on a device whose clock is slow", old, {50, 10, "bb"}, old, UploadChanged},
        {"edited on the service", old, old, {200, 11, "bb"}, DownloadChanged},
        {"edited on the service, same size, earlier", old, old, {50, 10, "bb"}, DownloadChanged},
        {"saved again without a change", old, {300, 10, "aa"}, {200, 11, "bb"}, DownloadChanged},
        {"edited on both sides, here later", old, {300, 11, "bb"}, {200, 12, "cc"}, UploadChanged},
        {"edited on both sides, there later", old, {200, 11, "bb"}, {300, 11, "cc"}, DownloadChanged},
        {"edited on both sides at once", old, {200, 11, "bb"}, {200, 12, "cc"}, DownloadChanged},
        {"edited on both sides at once, same size", old, {200, 11, "bb"}, {200, 11, "cc"}, DownloadChanged},
        {"new on both sides at once", none, {200, 10, "bb"}, {200, 10, "cc"}, DownloadChanged},
        {"edited alike on both sides", old, {200, 11, "bb"}, {300, 11, "bb"}, None},
        {"edited on the device, deleted on the service", old, {200, 11, "bb"}, none, DeleteLocal},
        {"deleted on the device, edited on the service", old, none, {200, 11, "bb"}, DeleteRemote},
        {"no hashes there, edited on the device", unhashed, {200, 11, "bb"}, {300, 10, ""}, UploadChanged},
        {"no hashes there, edited there", unhashed, {300, 10, "aa"}, {200, 11, ""}, DownloadChanged},
        {"no hashes there, only the times differ", unhashed, old, {300, 10, ""}, None},
    };
    for (const Situation& situation : situations) {
        SyncRecord record;
        // The same copy goes in for both sides, since the last run left them equal. For a new file
        // it is absent and nothing is noted.
        Report(record, situation.before, situation.before);
        Report(record, situation.local, situation.remote);
        EXPECT_EQ(SyncDecision::Decide(record, situation.safeMode), situation.expected) << situation.name;
    }
}

TEST(SyncDecisions, OnlySceneFilesInsideTheFolderTakePart) {
    using enum Sync::PathValidity;
    // The name "untitled scene.qmr" is refused at the top but accepted in a folder, and a leading
    // dot is refused for a file but not for a folder. Backslashes count as separators, so
    // "x\\..\\..\\a.qmr" is caught as climbing out.
    const std::pair<const char*, Sync::PathValidity> paths[] = {
        {"a.qmr", Valid},          {"act 1/untitled scene.qmr", Valid},
        {".hidden/a.qmr", Valid},  {"untitled scene.qmr", Invalid},
        {"syncid.txt", Invalid},   {".qmr", Invalid},
        {"act 1/.a.qmr", Invalid}, {"a.qmr.bak", Invalid},
        {"../a.qmr", Invalid},     {"x\\..\\..\\a.qmr", Invalid},
        {"/a.qmr", Invalid},       {"x//a.qmr", Invalid},
        {"x/./a.qmr", Invalid},    {"act 1/.plotvane", ShareMarker},
    };
    for (const auto& [path, validity] : paths)
        EXPECT_EQ(Sync::ValidatePath(path, /*isFolder=*/false), validity) << path;
    // A folder needs no .qmr ending, but it may not climb out either.
    EXPECT_EQ(Sync::ValidatePath("act 1", /*isFolder=*/true), Valid);
    EXPECT_EQ(Sync::ValidatePath("..", /*isFolder=*/true), Invalid);
}

} // namespace
