/*
 * Tests the SQLite-backed preference store through its public calls and, from outside, through the
 * bytes and locks of its file. Most tests write with one store, close it and open another on the
 * same path, because only a reopened store shows what really reached the disk. Changes live in
 * memory until Save() commits them, and a failed save keeps them for the next. Files that are
 * damaged are moved aside and replaced, whereas a file that is merely out of reach for now is left
 * alone and merged with the run's changes once it can be written. LogCapture counts the errors on
 * the way, since a lasting fault must be reported once.
 */
#include "engine/PreferenceStore.h"

#include "support/CaseName.h"
#include "support/FileSizeLimit.h"
#include "support/LogCapture.h"
#include "support/ModeGuard.h"
#include "support/NoPermissionOverride.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <set>

using Engine::PreferenceStore;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

namespace {

// Returns the exact bytes, as the tests compare whole database files. A file that cannot be opened
// reads as an empty string.
std::string ReadFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces the whole content. The temporary stream is flushed and closed at the end of the
// statement, so the file is complete on return.
void WriteFile(const std::filesystem::path& file, const std::string& bytes)
{
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

bool EndsWith(std::string_view text, std::string_view end)
{
    // The size check must come first: for a shorter text the subtraction would wrap round and
    // substr would throw.
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// The databases moved aside in `folder`, without SQLite's side files.
std::vector<std::filesystem::path> MovedAside(const std::filesystem::path& folder)
{
    // Directory order is unspecified, so callers with several files must not rely on the order of
    // this list.
    std::vector<std::filesystem::path> moved;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.find(".unreadable-") != std::string::npos && !EndsWith(name, "-wal") && !EndsWith(name, "-shm") &&
            !EndsWith(name, "-journal"))
            moved.push_back(entry.path());
    }
    return moved;
}

// A second connection holding the write lock, as another copy of the game would.
class WriteLock {
public:
    // BEGIN IMMEDIATE takes the write lock at once instead of at the first write, and still lets
    // others read. Failure shows only in held(), which callers check before relying on the lock.
    explicit WriteLock(const std::filesystem::path& file, const char* sql = "BEGIN IMMEDIATE")
    {
        sqlite3_open(file.string().c_str(), &_db);
        _held = sqlite3_exec(_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    // Closing a connection rolls back its open transaction, so going out of scope also gives up
    // the lock.
    ~WriteLock() { sqlite3_close_v2(_db); }
    bool held() const { return _held; }
    // Ends the transaction but keeps the connection open, so the store under test can write again
    // while this object still exists.
    void Release()
    {
        sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
        _held = false;
    }

private:
    sqlite3* _db = nullptr;
    bool _held = false;
};

// Gives each test its own folder, so files moved aside or left locked by one test cannot reach
// another.
class PreferenceStoreTest : public testing::Test {
protected:
    std::filesystem::path File() const { return _folder / PreferenceStore::kFileName; }

    TempFolder _folder;
};

} // namespace

TEST_F(PreferenceStoreTest, TypedValuesSurviveReopen)
{
    // The length is passed because a plain C string would end at the NUL and leave just "a".
    const std::string withNul("a\0b", 3);
    {
        auto store = PreferenceStore::Open(File());
        store->SetString("text", "Ünïcödé \"quoted\" ' ; DROP TABLE prefs; --");
        store->SetString("empty", "");
        store->SetString("nul", withNul);
        // Must come back as text: if the database turned it into the number 42, GetString would
        // give its fallback.
        store->SetString("numeric text", "42");
        store->SetInt("min", std::numeric_limits<int>::min());
        store->SetInt("max", std::numeric_limits<int>::max());
        store->SetFloat("tenth", 0.1f);
        store->SetFloat("tiny", std::numeric_limits<float>::denorm_min());
        store->SetFloat("infinite", -std::numeric_limits<float>::infinity());
        // The second set changes the type as well as the value, so after reopening the key is an
        // int and asking for a string gives the fallback.
        store->SetString("retyped", "was text");
        store->SetInt("retyped", 7);
        ASSERT_TRUE(store->Save());
    }
    auto store = PreferenceStore::Open(File());
    EXPECT_EQ(store->GetString("text"), "Ünïcödé \"quoted\" ' ; DROP TABLE prefs; --");
    EXPECT_TRUE(store->HasKey("empty"));
    // The fallback is there to tell a stored empty string from a missing key.
    EXPECT_EQ(store->GetString("empty", "fallback"), "");
    EXPECT_EQ(store->GetString("nul"), withNul);
    EXPECT_EQ(store->GetString("numeric text"), "42");
    EXPECT_EQ(store->GetInt("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(store->GetInt("max"), std::numeric_limits<int>::max());
    EXPECT_EQ(store->GetFloat("tenth"), 0.1f);
    EXPECT_EQ(store->GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(store->GetFloat("infinite"), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(store->GetInt("retyped"), 7);
    EXPECT_EQ(store->GetString("retyped", "none"), "none");
}

// Values are not converted between types, not even where it would lose nothing, such as the int 12
// read as a float. A wrong type acts like a missing key.
TEST_F(PreferenceStoreTest, ReadingAnotherTypeGivesTheFallback)
{
    auto store = PreferenceStore::InMemory();
    store->SetString("s", "12");
    store->SetInt("i", 12);
    store->SetFloat("f", 12.0f);

    EXPECT_EQ(store->GetInt("s", -1), -1);
    EXPECT_EQ(store->GetFloat("s", -1.0f), -1.0f);
    EXPECT_EQ(store->GetString("i", "x"), "x");
    EXPECT_EQ(store->GetFloat("i", -1.0f), -1.0f);
    EXPECT_EQ(store->GetString("f", "x"), "x");
    EXPECT_EQ(store->GetInt("f", -1), -1);
    EXPECT_EQ(store->GetInt("missing", 5), 5);
    EXPECT_FALSE(store->HasKey("missing"));
}

TEST_F(PreferenceStoreTest, UnsavedChangesAreVisibleButLostOnReopen)
{
    {
        auto store = PreferenceStore::Open(File());
        store->SetInt("saved", 1);
        store->SetInt("deleted later", 2);
        ASSERT_TRUE(store->Save());
        // From here on reads must show an overwritten value, a new key and a deletion, none of
        // which is saved before the store closes.
        store->SetInt("saved", 10);
        store->SetInt("unsaved", 3);
        store->DeleteKey("deleted later");
        EXPECT_EQ(store->GetInt("saved"), 10);
        EXPECT_EQ(store->GetInt("unsaved"), 3);
        EXPECT_FALSE(store->HasKey("deleted later"));
    }
    auto store = PreferenceStore::Open(File());
    // Each pending change is gone: the old value 1 is back, the new key is absent and the deleted
    // one has returned.
    EXPECT_EQ(store->GetInt("saved"), 1);
    EXPECT_FALSE(store->HasKey("unsaved"));
    EXPECT_EQ(store->GetInt("deleted later"), 2);
}

TEST_F(PreferenceStoreTest, DeletesAreWrittenBySave)
{
    {
        auto store = PreferenceStore::Open(File());
        store->SetInt("a", 1);
        store->SetInt("b", 2);
        store->SetInt("c", 3);
        ASSERT_TRUE(store->Save());
        // The key is already in the file, so this save has to remove a stored row rather than just
        // drop a pending change.
        store->DeleteKey("b");
        ASSERT_TRUE(store->Save());
    }
    {
        auto store = PreferenceStore::Open(File());
        EXPECT_TRUE(store->HasKey("a"));
        EXPECT_FALSE(store->HasKey("b"));
        EXPECT_TRUE(store->HasKey("c"));
        store->DeleteAll();
        EXPECT_FALSE(store->HasKey("a"));
        // Closed without saving: the delete-all must not reach the file.
    }
    {
        auto store = PreferenceStore::Open(File());
        EXPECT_TRUE(store->HasKey("a"));
        // Order matters: the delete-all covers what came before it, so the key set afterwards is
        // saved. Both "a" and "c" must leave the file though neither is named.
        store->DeleteAll();
        store->SetString("after", "kept");
        ASSERT_TRUE(store->Save());
    }
    auto store = PreferenceStore::Open(File());
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_FALSE(store->HasKey("c"));
    EXPECT_EQ(store->GetString("after"), "kept");
}

TEST_F(PreferenceStoreTest, CreatesMissingFolders)
{
    // Neither "nested" nor "deeper" exists, so more than one level has to be created.
    const std::filesystem::path file = _folder / "nested" / "deeper" / "prefs.sqlite";
    {
        auto store = PreferenceStore::Open(file);
        store->SetInt("x", 9);
        ASSERT_TRUE(store->Save());
    }
    EXPECT_EQ(PreferenceStore::Open(file)->GetInt("x"), 9);
}

TEST_F(PreferenceStoreTest, FailedSaveKeepsChangesForTheNextSave)
{
    auto store = PreferenceStore::Open(File());
    store->SetInt("first", 1);
    ASSERT_TRUE(store->Save());

    // Blocks the store's writes from a second connection. The changes below, one set and one
    // delete, can then be made in memory but not committed.
    WriteLock lock(File());
    ASSERT_TRUE(lock.held());
    store->SetInt("second", 2);
    store->DeleteKey("first");
    LogCapture log;
    EXPECT_FALSE(store->Save());
    ASSERT_THAT(log.Errors(), SizeIs(1));
    EXPECT_THAT(log.Errors()[0], HasSubstr("kept for the next save"));
    EXPECT_EQ(store->GetInt("second"), 2);
    EXPECT_FALSE(store->HasKey("first"));
    // A fault that persists is told once, when it starts...
    store->SetInt("third", 3);
    EXPECT_FALSE(store->Save());
    EXPECT_FALSE(store->Save());
    EXPECT_THAT(log.Errors(), SizeIs(1));

    // ...and once when it ends.
    lock.Release();
    // Writes everything the failed saves left behind: the sets of "second" and "third" and the
    // deletion of "first".
    EXPECT_TRUE(store->Save());
    EXPECT_THAT(log.Texts(Engine::LogLevel::Info), ElementsAre(HasSubstr("saved again")));
    store.reset();
    auto reopened = PreferenceStore::Open(File());
    EXPECT_EQ(reopened->GetInt("second"), 2);
    EXPECT_EQ(reopened->GetInt("third"), 3);
    EXPECT_FALSE(reopened->HasKey("first"));

    // A later fault is a new one.
    WriteLock again(File());
    ASSERT_TRUE(again.held());
    reopened->SetInt("fourth", 4);
    EXPECT_FALSE(reopened->Save());
    // The same capture is still counting: one error from the first fault and one from this one,
    // because a successful save came between them.
    EXPECT_THAT(log.Errors(), SizeIs(2));
}

TEST_F(PreferenceStoreTest, NanIsRefusedAndDoesNotBlockSaving)
{
    auto store = PreferenceStore::Open(File());
    store->SetFloat("volume", 0.5f);
    LogCapture log;
    // SQLite stores a NaN as NULL, so it could not come back as a float. It is turned down when
    // set, which leaves the old 0.5 in place and nothing unwritable for the save.
    store->SetFloat("volume", std::nanf(""));
    EXPECT_THAT(log.Errors(), SizeIs(1));
    EXPECT_EQ(store->GetFloat("volume"), 0.5f);
    EXPECT_TRUE(store->Save());
}

TEST_F(PreferenceStoreTest, InMemoryStoreKeepsValuesAndSaves)
{
    auto store = PreferenceStore::InMemory();
    store->SetString("k", "v");
    // Saving succeeds although there is no file, so callers need no special case; the empty path
    // is how such a store can be told apart.
    EXPECT_TRUE(store->Save());
    EXPECT_EQ(store->GetString("k"), "v");
    EXPECT_TRUE(store->file().empty());
}

TEST_F(PreferenceStoreTest, UncreatableFileIsLoggedAndSavesFail)
{
    // A regular file where a folder is needed makes creation fail regardless of permissions, so
    // this also works as root.
    WriteFile(_folder / "not a folder", "x");
    LogCapture log;
    auto store = PreferenceStore::Open(_folder / "not a folder" / "prefs.sqlite");
    EXPECT_THAT(log.Errors(), SizeIs(1));
    store->SetInt("x", 1);
    // The store still works in memory after the failed opening; just its saves report failure.
    EXPECT_EQ(store->GetInt("x"), 1);
    EXPECT_FALSE(store->Save());
    EXPECT_THAT(log.Errors(), SizeIs(1)) << "the fault the opening told of goes on";
}

namespace {

struct Damage {
    const char* name;
    // Turns a saved store of many keys (at `file`) into an unreadable file.
    std::function<void(const std::filesystem::path& file)> apply;
};

// 300 values of 200 bytes make about 60,000 bytes, enough for many pages, so cuts and overwrites
// hit real data. A failed ASSERT leaves this helper alone, not the calling test, which therefore
// checks HasFailure() itself.
void FillStore(const std::filesystem::path& file)
{
    auto store = PreferenceStore::Open(file);
    for (int i = 0; i < 300; ++i)
        store->SetString("key" + std::to_string(i), std::string(200, static_cast<char>('a' + i % 26)));
    ASSERT_TRUE(store->Save());
}

// Goes round the store to change the file directly. SQLite creates a missing file here, which the
// "OtherSchema" case uses to make a database the store never wrote.
void RunOnDatabase(const std::filesystem::path& file, const char* sql)
{
    sqlite3* db = nullptr;
    sqlite3_open(file.string().c_str(), &db);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// Ranges from files that are no database at all, through cut or partly overwritten ones, to intact
// databases whose tables or version do not suit the store. All must end the same way.
const Damage kDamages[] = {
    {"Garbage", [](const auto& file) { WriteFile(file, std::string(5000, '\x5a') + "not a database"); }},
    {"Text", [](const auto& file) { WriteFile(file, "{\"SaveData\": 1}\n"); }},
    {"TruncatedInHalf",
     [](const auto& file) {
         FillStore(file);
         std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
     }},
    {"TruncatedHeader",
     [](const auto& file) {
         FillStore(file);
         // Shorter than SQLite's 100-byte file header, so not even that can be read whole.
         std::filesystem::resize_file(file, 60);
     }},
    {"OverwrittenPage",
     [](const auto& file) {
         FillStore(file);
         std::string bytes = ReadFile(file);
         const size_t pageSize = 4096;
         ASSERT_GT(bytes.size(), 4 * pageSize);
         // Overwrites bytes 8192 to 12287, the third page, and leaves the header on the first page
         // intact. Checking the header alone would not notice this damage.
         for (size_t i = 2 * pageSize; i < 3 * pageSize; ++i)
             bytes[i] = static_cast<char>(i * 37 + 11);
         WriteFile(file, bytes);
     }},
    {"OtherSchema", [](const auto& file) { RunOnDatabase(file, "CREATE TABLE scores(name TEXT, points INT)"); }},
    {"NewerVersion",
     [](const auto& file) {
         FillStore(file);
         // The data itself stays good; the version number alone has to make the store refuse the
         // file.
         RunOnDatabase(file, "PRAGMA user_version=99");
     }},
};

class DamagedPreferenceStoreTest : public PreferenceStoreTest, public testing::WithParamInterface<Damage> {};

} // namespace

TEST_P(DamagedPreferenceStoreTest, IsMovedAsideAndReplacedByAFreshStore)
{
    GetParam().apply(File());
    ASSERT_FALSE(HasFailure());
    // Taken before opening, because Open moves the file away and puts a new one in its place.
    const std::string damaged = ReadFile(File());

    LogCapture log;
    {
        auto store = PreferenceStore::Open(File());
        ASSERT_THAT(log.Errors(), SizeIs(1));
        EXPECT_THAT(log.Errors()[0], HasSubstr("moved it to"));
        EXPECT_FALSE(store->HasKey("key1"));
        store->SetInt("fresh", 1);
        EXPECT_TRUE(store->Save());
    }
    const auto moved = MovedAside(_folder.path());
    ASSERT_THAT(moved, SizeIs(1));
    // The damaged file is moved with its bytes unchanged, so whatever is left in it can still be
    // looked at.
    EXPECT_EQ(ReadFile(moved[0]), damaged);

    // The replacement is an ordinary store: it opens again with its value and adds no error to the
    // one already logged.
    EXPECT_EQ(PreferenceStore::Open(File())->GetInt("fresh"), 1);
    EXPECT_THAT(log.Errors(), SizeIs(1));
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedPreferenceStoreTest, testing::ValuesIn(kDamages), CaseName());

TEST_F(PreferenceStoreTest, EveryDamagedFileGetsItsOwnName)
{
    LogCapture log;
    for (int round = 0; round < 3; ++round) {
        WriteFile(File(), "garbage " + std::to_string(round) + std::string(1000, '#'));
        // The temporary store closes at once. The next round then writes garbage over its fresh
        // file, and the new move must not replace an earlier one.
        PreferenceStore::Open(File());
    }
    EXPECT_THAT(log.Errors(), SizeIs(3));
    const auto moved = MovedAside(_folder.path());
    ASSERT_THAT(moved, SizeIs(3));
    // A sorted set makes the comparison independent of directory order. The first nine characters,
    // such as "garbage 0", tell the rounds apart.
    std::set<std::string> contents;
    for (const auto& file : moved)
        contents.insert(ReadFile(file).substr(0, 9));
    EXPECT_THAT(contents, testing::ElementsAre("garbage 0", "garbage 1", "garbage 2"));
}

TEST_F(PreferenceStoreTest, EmptyFileIsTakenAsANewStore)
{
    // SQLite takes a file of zero bytes as an empty database, so this counts as new, not as
    // damaged: no error and nothing moved aside.
    WriteFile(File(), "");
    LogCapture log;
    auto store = PreferenceStore::Open(File());
    store->SetInt("x", 3);
    EXPECT_TRUE(store->Save());
    EXPECT_THAT(log.Errors(), IsEmpty());
    EXPECT_THAT(MovedAside(_folder.path()), IsEmpty());
}

namespace {

// Something that keeps a good store from being written for now; its guard's end lifts it.
struct PassingCause {
    const char* name;
    // Returns the guard that keeps the cause in force, or null if it could not be set up.
    // shared_ptr<void> hides the guard's type but still runs its real destructor.
    std::function<std::shared_ptr<void>(const std::filesystem::path& folder, const std::filesystem::path& file)> apply;
    // Whether the file can still be read.
    bool readable;
};

std::shared_ptr<void> WithMode(const std::filesystem::path& path, std::filesystem::perms mode)
{
    return std::make_shared<ModeGuard>(path, mode);
}

const PassingCause kReadOnlyCauses[] = {
    {"FullDisk", [](const auto&, const auto&) { return std::static_pointer_cast<void>(std::make_shared<FileSizeLimit>(0)); }, true},
    {"ReadOnlyFolder", [](const auto& folder, const auto&) { return WithMode(folder, ModeGuard::kReadOnlyFolder); }, true},
    // As a read-only mount leaves it.
    {"ReadOnlyFolderAndFile",
     [](const auto& folder, const auto& file) {
         using std::filesystem::perms;
         // Both guards are built in place inside the pair, the file's before the folder's, and are
         // destroyed in reverse order.
         auto guards = std::make_shared<std::pair<ModeGuard, ModeGuard>>(std::piecewise_construct,
                                                                        std::forward_as_tuple(file, perms::owner_read | perms::group_read),
                                                                        std::forward_as_tuple(folder, ModeGuard::kReadOnlyFolder));
         return std::static_pointer_cast<void>(guards);
     },
     true},
};

const PassingCause kUnreadableCauses[] = {
    {"FileWithoutPermissions", [](const auto&, const auto& file) { return WithMode(file, std::filesystem::perms::none); }, false},
    {"LockedByAnotherCopy",
     [](const auto&, const auto& file) {
         // In WAL mode BEGIN EXCLUSIVE alone still lets others read; the exclusive locking mode
         // keeps readers out as well.
         auto lock = std::make_shared<WriteLock>(file, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE");
         // Null tells the test that the lock was not obtained, so it stops instead of running
         // without its cause.
         return lock->held() ? std::static_pointer_cast<void>(lock) : nullptr;
     },
     false},
};

class PassingCauseTest : public PreferenceStoreTest, public testing::WithParamInterface<PassingCause> {
protected:
    // A stored level and volume (its bytes in `_before`), then the cause.
    std::shared_ptr<void> StoreThenApply()
    {
        auto store = PreferenceStore::Open(File());
        store->SetString("SaveData", "level 43");
        store->SetInt("volume", 7);
        EXPECT_TRUE(store->Save());
        // The store must be closed before its bytes are read and the cause applied, so that no
        // connection of its own holds the file or changes it later.
        store.reset();
        _before = ReadFile(File());
        // The cause lasts as long as the returned pointer, so the caller has to keep it until it
        // wants the fault to end.
        return GetParam().apply(_folder.path(), File());
    }

    std::string _before;
};

// Only causes that leave the file readable.
class ReadOnlyCauseTest : public PassingCauseTest {};

} // namespace

TEST_P(PassingCauseTest, KeepsTheFilePlaysInMemoryAndSavesOnceItIsGone)
{
    std::shared_ptr<void> cause = StoreThenApply();
    ASSERT_NE(cause, nullptr) << "the cause could not be set up";
    // Root passes over permission bits, so with that override in force the permission cases would
    // not block anything.
    if (!NoPermissionOverride().holds())
        GTEST_SKIP() << "running as root without the right to give up root's permission override";
    const bool readable = GetParam().readable;

    LogCapture log;
    auto store = PreferenceStore::Open(File());
    ASSERT_THAT(log.Errors(), SizeIs(1));
    EXPECT_THAT(log.Errors()[0], HasSubstr(readable ? "can be read but cannot be written" : "progress cannot be saved for now"));
    // What could be read is shown, and the run plays on from it in memory.
    EXPECT_EQ(store->HasKey("SaveData"), readable);
    EXPECT_EQ(store->StoredString("SaveData"), readable ? std::optional<std::string>("level 43") : std::nullopt);
    // An unreadable file gives the run nothing to start from, so it begins empty with the fallback
    // -1; a readable one gives the stored 7.
    EXPECT_EQ(store->GetInt("volume", -1), readable ? 7 : -1);
    store->SetString("SaveData", "level 44");
    store->SetInt("sound", 1);
    EXPECT_FALSE(store->Save());
    EXPECT_THAT(log.Errors(), SizeIs(1));
    EXPECT_EQ(store->GetString("SaveData"), "level 44");

    // Ends the fault while the store stays open. Up to now the file must be byte for byte what it
    // was, neither written nor moved aside.
    cause.reset();
    EXPECT_THAT(MovedAside(_folder.path()), IsEmpty());
    EXPECT_EQ(ReadFile(File()), _before);
    // The next save reads the file: a value the run never saw wins over its change, made blind;
    // the rest is written.
    const std::string saved = readable ? "level 44" : "level 43";
    // With a readable file the run knew "level 43", so its "level 44" replaces it. With an
    // unreadable one the run set the key without knowing of a stored value, so "level 43" stays
    // and is what the store now returns. "volume" comes from the file and "sound" from the run.
    EXPECT_TRUE(store->Save());
    EXPECT_EQ(store->GetString("SaveData"), saved);
    EXPECT_EQ(store->StoredString("SaveData"), saved);
    EXPECT_EQ(store->GetInt("volume"), 7);
    // One error from the opening, plus one about the kept value if the file could not be read.
    const std::size_t errors = readable ? 1 : 2;
    ASSERT_THAT(log.Errors(), SizeIs(errors));
    if (!readable) {
        EXPECT_THAT(log.Errors()[1], HasSubstr("SaveData is kept"));
    }
    // A value kept so stays so for the rest of the run.
    store->SetString("SaveData", "level 45");
    // Reports success in both cases, but only the readable case writes "level 45". After a
    // conflict the file's value stays and the later set has no effect on it.
    EXPECT_TRUE(store->Save());
    store.reset();

    auto reopened = PreferenceStore::Open(File());
    EXPECT_EQ(reopened->GetString("SaveData"), readable ? "level 45" : "level 43");
    EXPECT_EQ(reopened->GetInt("volume"), 7);
    EXPECT_EQ(reopened->GetInt("sound"), 1);
    EXPECT_THAT(MovedAside(_folder.path()), IsEmpty());
    EXPECT_THAT(log.Errors(), SizeIs(errors));
}

// What another program wrote to the file meanwhile was never seen by this run: it is kept.
TEST_P(ReadOnlyCauseTest, AChangeToTheFileMeanwhileIsKept)
{
    std::shared_ptr<void> cause = StoreThenApply();
    ASSERT_NE(cause, nullptr) << "the cause could not be set up";
    if (!NoPermissionOverride().holds())
        GTEST_SKIP() << "running as root without the right to give up root's permission override";
    LogCapture log;
    auto store = PreferenceStore::Open(File());
    store->SetString("SaveData", "level 44");
    store->SetInt("volume", 8);
    EXPECT_FALSE(store->Save());
    // Must be lifted before the other store opens, or that one could not save either.
    cause.reset();
    {
        auto other = PreferenceStore::Open(File());
        other->SetString("SaveData", "level 50");
        ASSERT_TRUE(other->Save());
    }
    // Conflicts are settled key by key. "SaveData" went from "level 43" to "level 50" in the file,
    // so this run's "level 44" gives way; "volume" is still the 7 this run had read, so its 8 is
    // written.
    EXPECT_TRUE(store->Save());
    EXPECT_EQ(store->GetString("SaveData"), "level 50");
    EXPECT_THAT(log.Errors(), Contains(HasSubstr("SaveData is kept")));
    store.reset();
    auto reopened = PreferenceStore::Open(File());
    EXPECT_EQ(reopened->GetString("SaveData"), "level 50");
    EXPECT_EQ(reopened->GetInt("volume"), 8) << "unchanged in the file: this run's change is saved";
}

INSTANTIATE_TEST_SUITE_P(ReadOnly, PassingCauseTest, testing::ValuesIn(kReadOnlyCauses), CaseName());
// A second list for the same fixture, so its test runs for all five causes. ReadOnlyCauseTest gets
// just the three readable ones, since it needs a run that has seen the old values.
INSTANTIATE_TEST_SUITE_P(Unreadable, PassingCauseTest, testing::ValuesIn(kUnreadableCauses), CaseName());
INSTANTIATE_TEST_SUITE_P(ReadOnly, ReadOnlyCauseTest, testing::ValuesIn(kReadOnlyCauses), CaseName());

TEST_F(PreferenceStoreTest, AStoreThatCannotBeCreatedNowIsCreatedAtALaterSave)
{
    LogCapture log;
    std::unique_ptr<PreferenceStore> store;
    {
        // In force for both the opening and the first save, so no database can be created. The one
        // error counted below comes from the opening; the failed save adds none.
        FileSizeLimit full(0);
        store = PreferenceStore::Open(File());
        store->SetString("SaveData", "level 1");
        EXPECT_FALSE(store->Save());
    }
    EXPECT_THAT(log.Errors(), SizeIs(1));
    // The same store object creates the file now and writes the value it kept, without being
    // opened again.
    EXPECT_TRUE(store->Save());
    EXPECT_EQ(store->StoredString("SaveData"), "level 1");
    EXPECT_EQ(PreferenceStore::Open(File())->GetString("SaveData"), "level 1");
    EXPECT_THAT(MovedAside(_folder.path()), IsEmpty());
}

TEST_F(PreferenceStoreTest, AFullDiskAtASaveKeepsTheChangesForTheNextOne)
{
    auto store = PreferenceStore::Open(File());
    store->SetString("SaveData", "level 3");
    ASSERT_TRUE(store->Save());
    LogCapture log;
    {
        FileSizeLimit full(0);
        // The 20,000 spaces spread the value over several 4096-byte pages. The tests look at the
        // first seven characters to leave the padding out.
        store->SetString("SaveData", "level 4" + std::string(20000, ' '));
        EXPECT_FALSE(store->Save());
    }
    ASSERT_THAT(log.Errors(), SizeIs(1));
    EXPECT_THAT(log.Errors()[0], HasSubstr("disk I/O error"));
    // StoredString still gives the last committed value while the new one waits in memory.
    EXPECT_EQ(store->StoredString("SaveData"), "level 3") << "what the file holds";
    EXPECT_TRUE(store->Save());
    EXPECT_EQ(store->StoredString("SaveData")->substr(0, 7), "level 4");
}

// The player's progress comes first: a save that finds the disk full asks for room once, and
// the same save goes through when some was given; other faults ask for none.
TEST_F(PreferenceStoreTest, ASaveThatFindsTheDiskFullAsksForRoomAndIsTriedAgain)
{
    auto store = PreferenceStore::Open(File());
    store->SetString("SaveData", "level 3");
    ASSERT_TRUE(store->Save());
    // Held by pointer so that the room maker can lift the limit in the middle of Save().
    auto full = std::make_unique<FileSizeLimit>(0);
    int asked = 0;
    store->SetRoomMaker([&] {
        ++asked;
        full.reset(); // the space another file held
        // True means room was made, so the store tries the same save again; false, as further
        // down, lets it fail.
        return true;
    });
    LogCapture log;
    store->SetString("SaveData", "level 4" + std::string(20000, ' '));
    EXPECT_TRUE(store->Save());
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(store->StoredString("SaveData")->substr(0, 7), "level 4");
    // The first attempt failed, but the retry went through, so nothing is reported.
    EXPECT_THAT(log.Errors(), IsEmpty());

    store->SetRoomMaker([&] {
        ++asked;
        return false; // nothing to give
    });
    {
        FileSizeLimit stillFull(0);
        store->SetString("SaveData", "level 5" + std::string(40000, ' '));
        EXPECT_FALSE(store->Save());
    }
    EXPECT_EQ(asked, 2);
    WriteLock lock(File());
    ASSERT_TRUE(lock.held());
    // "level 5" is still waiting, so this save has something to write and runs into the lock. The
    // count of errors stays at one because no save has succeeded since the full disk was reported.
    EXPECT_FALSE(store->Save());
    EXPECT_EQ(asked, 2) << "a lock is not a full disk";
    EXPECT_THAT(log.Errors(), SizeIs(1));
}

// StoredString shows what the file is known to hold: it changes on opening and on a successful
// save, not on a set or delete. Keys without a stored text, and stores without a file, give
// nullopt.
TEST_F(PreferenceStoreTest, TheStoredViewFollowsLoadsAndCommitsOnly)
{
    {
        auto store = PreferenceStore::Open(File());
        store->SetString("a", "one");
        store->SetInt("n", 2);
        ASSERT_TRUE(store->Save());
    }
    auto store = PreferenceStore::Open(File());
    EXPECT_EQ(store->StoredString("a"), "one");
    EXPECT_EQ(store->StoredString("n"), std::nullopt) << "not a text";
    store->SetString("a", "two");
    EXPECT_EQ(store->StoredString("a"), "one") << "not written yet";
    ASSERT_TRUE(store->Save());
    EXPECT_EQ(store->StoredString("a"), "two");
    store->DeleteKey("a");
    ASSERT_TRUE(store->Save());
    EXPECT_EQ(store->StoredString("a"), std::nullopt);

    auto memory = PreferenceStore::InMemory();
    memory->SetString("a", "one");
    ASSERT_TRUE(memory->Save());
    EXPECT_EQ(memory->StoredString("a"), std::nullopt) << "no file holds it";
}

TEST_F(PreferenceStoreTest, ABlobIsReadAsItsBytesAndEveryValueHasAText)
{
    {
        auto store = PreferenceStore::Open(File());
        // Saving with nothing set still leaves a database with its prefs table, which the INSERT
        // below needs.
        ASSERT_TRUE(store->Save());
    }
    RunOnDatabase(File(), "INSERT INTO prefs VALUES('blob', x'7B2261223A317D00FF'), ('int', -12), ('real', 0.25)");
    auto store = PreferenceStore::Open(File());
    EXPECT_TRUE(store->HoldsString("blob"));
    // Nine bytes, with a NUL and an invalid UTF-8 byte at the end, so cutting at the NUL or
    // converting the text would show.
    EXPECT_EQ(store->GetString("blob"), std::string("{\"a\":1}\0\xFF", 9));
    EXPECT_FALSE(store->HoldsString("int"));
    // ValueText turns numbers into text where GetString would give its fallback, and a missing key
    // into an empty string.
    EXPECT_EQ(store->ValueText("int"), "-12");
    EXPECT_EQ(store->ValueText("real"), "0.25");
    EXPECT_EQ(store->ValueText("missing"), "");
}
