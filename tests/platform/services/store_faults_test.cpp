// A store that stops taking writes, or cannot be read at all: nothing of the session is
// lost, nothing on disk is replaced, and no write waits on a lock for long.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>

#include "platform/core/log.h"
#include "platform/services/settings.h"
#include "platform/services/settings_recovery.h"
#include "platform/services/sqlite_settings.h"
#include "platform/services/temp_dir.h"

namespace reef {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

// Another program's connection to the file.
struct Other {
    // Opens the file directly through SQLite, so a test can hold locks against the store or see
    // what is really on disk rather than what the store remembers. No busy timeout is set, so a
    // conflict here fails at once.
    explicit Other(const std::string& path) { sqlite3_open(path.c_str(), &db); }
    ~Other() { sqlite3_close(db); }
    // sqlite3_exec runs the statements in order and stops at the first that fails, so true means
    // the whole string was carried out, lock and insert alike.
    bool Exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }
    std::string Text(const std::string& key) {
        sqlite3_stmt* st = nullptr;
        std::string out = "<none>";
        sqlite3_prepare_v2(db, "SELECT value FROM settings WHERE key = ?1", -1, &st, nullptr);
        sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        // Copied into out before the statement is finalized, since SQLite's pointer is no longer
        // valid after that.
        if (sqlite3_step(st) == SQLITE_ROW) out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
        return out;
    }
    sqlite3* db = nullptr;
};

TEST(StoreFaults, ALockedFileKeepsEveryChangeUntilItTakesWritesAgain) {
    TempDir dir;
    const std::string path = dir / "settings.db";
    auto s = SqliteSettings::Open(path);
    ASSERT_TRUE(s->Write("a", std::string("1")));
    {
        Other other(path);
        // BEGIN IMMEDIATE takes the write lock at once and keeps it until the rollback. The
        // inserted row is never committed, so it leaves nothing behind.
        ASSERT_TRUE(other.Exec("BEGIN IMMEDIATE; INSERT OR REPLACE INTO settings VALUES ('x', 'int', 1)"));
        LogCapture log;
        EXPECT_FALSE(s->Write("a", std::string("2")));
        EXPECT_EQ(s->State(), StoreState::Failing);
        EXPECT_FALSE(s->Problem().empty());
        // Nobody else touches this key, but the lock covers the whole file, so the change joins
        // the pending ones.
        EXPECT_TRUE(s->Write("b", int64_t{3}) == false);
        EXPECT_FALSE(s->Delete("gone")) << "the pending changes still cannot be written";
        EXPECT_EQ(s->Read("a"), SettingValue(std::string("2"))) << "the session reads its own changes";
        EXPECT_FALSE(s->Retry());
        other.Exec("ROLLBACK");
    }
    // A single retry has to store both a and b, as the reads from the reopened file confirm.
    EXPECT_TRUE(s->Retry());
    EXPECT_EQ(s->State(), StoreState::Ok);
    // Closed first, so the values read next come from the file and not from this session's pending
    // changes.
    s.reset();
    auto again = SqliteSettings::Open(path);
    EXPECT_EQ(again->Read("a"), SettingValue(std::string("2")));
    EXPECT_EQ(again->Read("b"), SettingValue(int64_t{3}));
}

TEST(StoreFaults, ALockThatClearsBeforeClosingLetsTheLastWriteThrough) {
    TempDir dir;
    const std::string path = dir / "settings.db";
    auto s = SqliteSettings::Open(path);
    ASSERT_TRUE(s->Write("a", std::string("1")));
    {
        Other other(path);
        ASSERT_TRUE(other.Exec("BEGIN IMMEDIATE; INSERT OR REPLACE INTO settings VALUES ('x', 'int', 1)"));
        LogCapture log;
        EXPECT_FALSE(s->Write("a", std::string("2")));
        other.Exec("ROLLBACK");
    }
    s.reset();  // no retry: closing writes what is pending
    // The recovery file is only for changes the store refuses even at closing; here the lock was
    // gone, so they went into the store itself.
    EXPECT_FALSE(fs::exists(RecoveryPath(path))) << "nothing was left over";
    EXPECT_EQ(SqliteSettings::Open(path)->Read("a"), SettingValue(std::string("2")));
}

// What a store that still refuses at closing could not write comes back at the next start.
TEST(StoreFaults, ChangesRefusedAtClosingAreKeptBesideTheStoreAndTakenInNextTime) {
    // Two unlike reasons for refusing, both of which must end in the same recovery: another
    // connection's lock, and a file that may not grow.
    enum class Refusal { Lock, FullDisk };
    for (Refusal refusal : {Refusal::Lock, Refusal::FullDisk}) {
        SCOPED_TRACE(refusal == Refusal::Lock ? "locked" : "full disk");
        TempDir dir;
        const std::string path = dir / "settings.db";
        {
            auto s = SqliteSettings::Open(path);
            ASSERT_TRUE(s->Write("agree", int64_t{1}));
            ASSERT_TRUE(s->Write("gone", int64_t{4}));
            ASSERT_TRUE(s->Write("volume", 0.25));
            LogCapture log;
            std::unique_ptr<Other> other;
            // 200000 bytes cannot fit into the existing pages, which is what makes the capped file
            // refuse. Under a lock the size does not matter, so ten are enough.
            std::string big(refusal == Refusal::FullDisk ? 200000 : 10, 'x');
            if (refusal == Refusal::Lock) {
                other = std::make_unique<Other>(path);
                ASSERT_TRUE(other->Exec("BEGIN IMMEDIATE; INSERT OR REPLACE INTO settings VALUES ('x', 'int', 1)"));
            } else {
                s->LimitPages(1);
            }
            // The two characters at the end take two and three bytes in UTF-8, so the recovery
            // file must carry more than plain ASCII unchanged.
            EXPECT_FALSE(s->Write("save", big + "\u00e9\u4e2d"));
            // Refused on the full disk too, although a deletion needs no room: it is still held up
            // by the large value pending before it.
            EXPECT_FALSE(s->Delete("gone"));
            EXPECT_FALSE(s->Write("volume", -1.5e300));
            // True means that nothing is lost, not that the store took the changes.
            EXPECT_TRUE(s->Finish()) << "kept in the recovery file";
            EXPECT_TRUE(log.Contains(LogLevel::Error, RecoveryPath(path)));
            // Closed while the lock is still held. With the rollback first, closing could write
            // into the store and the recovery file would go untested.
            s.reset();
            if (other) other->Exec("ROLLBACK");
        }
        ASSERT_TRUE(fs::exists(RecoveryPath(path)));
        // The recovery file is built under this name, so a leftover would mean that writing it was
        // not completed.
        EXPECT_FALSE(fs::exists(RecoveryPath(path) + ".tmp"));
        LogCapture log;
        auto s = SqliteSettings::Open(path);
        EXPECT_EQ(s->State(), StoreState::Ok);
        EXPECT_FALSE(s->Recovered().empty());
        std::string big(refusal == Refusal::FullDisk ? 200000 : 10, 'x');
        EXPECT_EQ(s->Read("save"), SettingValue(big + "\u00e9\u4e2d"));
        // Deletions have to be kept as well as values; otherwise the old 4 would be back at this
        // start.
        EXPECT_FALSE(s->Has("gone"));
        EXPECT_EQ(s->Read("volume"), SettingValue(-1.5e300));
        EXPECT_EQ(s->Read("agree"), SettingValue(int64_t{1}));
        EXPECT_FALSE(fs::exists(RecoveryPath(path))) << "stored, so not taken in twice";
        // The second start finds no recovery file, so save can only come from the store.
        s.reset();
        auto again = SqliteSettings::Open(path);
        EXPECT_TRUE(again->Recovered().empty());
        EXPECT_EQ(again->Read("save"), SettingValue(big + "\u00e9\u4e2d")) << "and now in the file itself";
    }
}

TEST(StoreFaults, ARecoveryFileTakenInWhileStillRefusedStaysUntilStored) {
    TempDir dir;
    const std::string path = dir / "settings.db";
    SqliteSettings::Open(path)->Write("agree", int64_t{1});
    // Written by hand in place of a failed session, so the only change waiting is coins = 77.
    PendingChanges earlier;
    earlier.set["coins"] = int64_t{77};
    std::string why;
    ASSERT_TRUE(WriteRecoveryFile(RecoveryPath(path), earlier, why)) << why;
    LogCapture log;
    // Refusals for opening the file to write keep the store failing at the start; they are used up
    // by the time Retry is called.
    auto s = SqliteSettings::Open(path, {.refusedWritableOpens = 2});
    EXPECT_EQ(s->State(), StoreState::Failing);
    EXPECT_EQ(s->Read("coins"), SettingValue(int64_t{77}));
    // Deleting the file as soon as it was read would lose coins if the program ended before the
    // store accepted it.
    EXPECT_TRUE(fs::exists(RecoveryPath(path))) << "not stored yet";
    EXPECT_TRUE(s->Retry());
    EXPECT_FALSE(fs::exists(RecoveryPath(path)));
}

TEST(StoreFaults, ChangesThatCanBeKeptNowhereMakeFinishFail) {
    TempDir dir;
    const std::string path = dir / "settings.db";
    auto s = SqliteSettings::Open(path);
    ASSERT_TRUE(s->Write("a", int64_t{1}));
    fs::create_directory(RecoveryPath(path) + ".tmp");  // in the way of the recovery file
    Other other(path);
    ASSERT_TRUE(other.Exec("BEGIN IMMEDIATE; INSERT OR REPLACE INTO settings VALUES ('x', 'int', 1)"));
    LogCapture log;
    EXPECT_FALSE(s->Write("a", int64_t{2}));
    // Both places are closed now: the lock keeps the change out of the store, and the directory
    // keeps it out of the recovery file.
    EXPECT_FALSE(s->Finish());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "lost"));
    EXPECT_FALSE(s->Finish()) << "asked again, the same answer";
    other.Exec("ROLLBACK");
}

TEST(StoreFaults, AFullDiskKeepsTheChangeUntilThereIsRoom) {
    TempDir dir;
    const std::string path = dir / "settings.db";
    auto s = SqliteSettings::Open(path);
    ASSERT_TRUE(s->Write("small", int64_t{1}));
    s->LimitPages(1);  // the file cannot grow any more
    std::string big(200000, 'x');
    LogCapture log;
    EXPECT_FALSE(s->Write("big", big));
    EXPECT_EQ(s->State(), StoreState::Failing);
    EXPECT_EQ(s->Read("big"), SettingValue(big));
    EXPECT_FALSE(s->Retry());
    // Raises the cap to 1048576 pages, far more than the 49 or so that 200000 bytes take at 4096
    // bytes a page.
    s->LimitPages(1 << 20);
    EXPECT_TRUE(s->Write("small", int64_t{2})) << "the next change writes both";
    s.reset();
    auto again = SqliteSettings::Open(path);
    EXPECT_EQ(again->Read("big"), SettingValue(big));
    EXPECT_EQ(again->Read("small"), SettingValue(int64_t{2}));
}

TEST(StoreFaults, ALinkToNothingIsUnreadableAndNothingIsMade) {
    // The first target lies in a folder that does not exist, so nothing could be created there.
    // The second lies in an existing folder, where an ordinary creating open would follow the link
    // and make an empty database.
    for (const char* target : {"missing-folder/settings.db", "settings-elsewhere.db"}) {
        SCOPED_TRACE(target);
        TempDir dir;
        const std::string path = dir / "settings.db";
        fs::create_symlink(dir / target, path);
        LogCapture log;
        auto s = SqliteSettings::Open(path);
        EXPECT_EQ(s->State(), StoreState::Unreadable);
        EXPECT_NE(s->Problem().find("link"), std::string::npos);
        EXPECT_FALSE(s->Write("agree", int64_t{1}));
        // Closed before looking at the disk, so a file made while closing would be noticed too.
        s.reset();
        EXPECT_FALSE(fs::exists(dir / target)) << "no fresh file where the save should be";
        EXPECT_TRUE(fs::is_symlink(path));
    }
}

TEST(StoreFaults, AFileLockedAtTheStartIsUnreadableAndLeftAsItIs) {
    TempDir dir;
    const std::string path = dir / "settings.db";
    SqliteSettings::Open(path)->Write("agree", int64_t{1});
    {
        Other other(path);
        // Shuts out readers as well, which BEGIN IMMEDIATE does not. The locking mode is set too
        // because in WAL mode BEGIN EXCLUSIVE alone still lets others read.
        ASSERT_TRUE(other.Exec("PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; "
                               "INSERT OR REPLACE INTO settings VALUES ('x', 'int', 1)"));
        LogCapture log;
        auto s = SqliteSettings::Open(path);
        EXPECT_EQ(s->State(), StoreState::Unreadable);
        // The row is in the file, but the store could not read it and must not claim to know it.
        EXPECT_FALSE(s->Has("agree")) << "nothing is made up";
        EXPECT_TRUE(s->MovedAsidePath().empty()) << "a locked file is not moved aside";
        s.reset();
        // In exclusive locking mode the rollback does not give up the lock; closing the connection
        // at the end of this block does, so the reopening has to come after it.
        other.Exec("ROLLBACK");
    }
    auto s = SqliteSettings::Open(path);
    EXPECT_EQ(s->State(), StoreState::Ok);
    EXPECT_EQ(s->Read("agree"), SettingValue(int64_t{1}));
}

TEST(StoreFaults, AReadOnlyFolderIsReadAndWrittenOnceItIsWritable) {
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
    TempDir dir;
    fs::create_directory(dir / "data");
    const std::string path = dir / "data/settings.db";
    SqliteSettings::Open(path)->Write("agree", int64_t{1});
    // The folder has to lose write permission along with the file, since SQLite creates its
    // journal files beside the database.
    fs::permissions(dir / "data", fs::perms::owner_read | fs::perms::owner_exec);
    fs::permissions(path, fs::perms::owner_read);
    {
        LogCapture log;
        auto s = SqliteSettings::Open(path);
        // Failing, not Unreadable: the contents could be read and only writing is refused.
        EXPECT_EQ(s->State(), StoreState::Failing);
        EXPECT_EQ(s->Read("agree"), SettingValue(int64_t{1}));
        EXPECT_FALSE(s->Write("coins", int64_t{5}));
        // Restored inside the test so that Retry can succeed and the temporary folder can be
        // removed. The checks before this are EXPECTs, which do not return early and skip it.
        fs::permissions(dir / "data", fs::perms::owner_all);
        fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_TRUE(s->Retry());
    }
    auto s = SqliteSettings::Open(path);
    EXPECT_EQ(s->Read("coins"), SettingValue(int64_t{5}));
    EXPECT_EQ(s->Read("agree"), SettingValue(int64_t{1}));
}

// The folder refuses writes at the start (injected: permissions bind no root) and the file
// is replaced meanwhile, as a restored backup or a remounted folder would: once writable,
// the whole store read at the start goes back, not only the changes since.
TEST(StoreFaults, AStoreOpenedForReadingOnlyWritesEverythingBackOnceWritable) {
    TempDir dir;
    const std::string path = dir / "settings.db";
    {
        auto first = SqliteSettings::Open(path);
        first->Write("agree", int64_t{1});
        first->Write("lang", std::string("zh"));
    }
    LogCapture log;
    // Allows for two refusals: one is met by this opening, the other by the write of coins below.
    auto s = SqliteSettings::Open(path, {.refusedWritableOpens = 2});
    EXPECT_EQ(s->State(), StoreState::Failing);
    EXPECT_EQ(s->Read("agree"), SettingValue(int64_t{1}));
    EXPECT_FALSE(s->Write("coins", int64_t{5})) << "the second open for writing is refused too";
    // With the file gone, agree and lang can come only from what the store read at the start.
    // Writing back just the pending coins would lose them.
    fs::remove(path);
    EXPECT_TRUE(s->Retry());
    EXPECT_EQ(s->State(), StoreState::Ok);
    s.reset();
    // Looks through a separate connection, so the values are those on disk and not the store's
    // memory of them.
    Other check(path);
    EXPECT_EQ(check.Text("coins"), "5");
    EXPECT_EQ(check.Text("agree"), "1");
    EXPECT_EQ(check.Text("lang"), "zh");
}

TEST(StoreFaults, TheFacadeTellsWhenWritesStopAndStartAgain) {
    TempDir dir;
    const std::string path = dir / "settings.db";
    Settings::Open(path);
    std::vector<StoreState> seen;
    // The listener holds a reference to seen, so it has to be removed before seen goes out of
    // scope.
    Settings::SetStateListener([&](StoreState s) { seen.push_back(s); });
    EXPECT_TRUE(Settings::SetInt("a", 1));
    {
        Other other(path);
        ASSERT_TRUE(other.Exec("BEGIN IMMEDIATE; INSERT OR REPLACE INTO settings VALUES ('x', 'int', 1)"));
        LogCapture log;
        EXPECT_FALSE(Settings::SetString("s", "kept"));
        EXPECT_FALSE(Settings::SetFloat("f", 0.5f));
        EXPECT_EQ(Settings::GetString("s"), "kept");
        EXPECT_EQ(Settings::State(), StoreState::Failing);
        other.Exec("ROLLBACK");
    }
    EXPECT_TRUE(Settings::Retry());
    // Reports changes of state, not single writes: two refused writes give one Failing, and the
    // successful SetInt before them gives nothing.
    EXPECT_EQ(seen, (std::vector<StoreState>{StoreState::Failing, StoreState::Ok}));
    Settings::SetStateListener(nullptr);
    // Settings is shared by the whole process, so the store is closed here and does not stay open
    // for a later test.
    Settings::Close();
    Other check(path);
    EXPECT_EQ(check.Text("s"), "kept");
}

}  // namespace
}  // namespace reef
