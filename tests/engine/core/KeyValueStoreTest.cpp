/*
 * Tests KeyValueStore, which keeps its values in an SQLite file, and the user data and cache
 * folders. Each test works in a directory of its own that is removed at the end, and checks what
 * was really stored by opening another store on the same path. Where a process has to be killed,
 * exit or give up its rights, a forked child does it and the parent examines how it ended, so the
 * test program itself goes on unchanged.
 */
#include "core/KeyValueStore.h"
#include "core/Log.h"
#include "core/UserDataFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace Engine;
namespace fs = std::filesystem;

class KeyValueStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep parallel runs apart; whatever an earlier run
        // left under the same name is cleared first.
        dir = fs::temp_directory_path() / ("kv_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        path = (dir / "prefs.sqlite").string();
    }
    void TearDown() override { fs::remove_all(dir); }
    // Lists the databases set aside as damaged. The write-ahead log moved along with one is
    // skipped, so that each database counts once.
    std::vector<fs::path> Aside() const {
        std::vector<fs::path> out;
        for (auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().find(".damaged-") != std::string::npos &&
                e.path().extension() != ".sqlite-wal")
                out.push_back(e.path());
        return out;
    }
    fs::path dir;
    std::string path;
};

TEST_F(KeyValueStoreTest, ValuesKeepTheirTypeAcrossReopening) {
    {
        // The inner scope closes this store, so the values read below must come from the file.
        KeyValueStore store(path);
        store.SetInt("level_index", 41);
        store.SetInt("min", INT_MIN);
        store.SetFloat("skin_2", 0.1f);
        store.SetString("cons", "yes");
        store.SetString("utf8", "Привет, \xF0\x9F\x94\xAA");
        // The length is given because a plain literal would end at the NUL and store just the a.
        store.SetString("with_nul", std::string("a\0b", 3));
        store.SetString("", "empty key");
        EXPECT_TRUE(store.Save());
    }
    KeyValueStore store(path);
    EXPECT_EQ(store.GetInt("level_index"), 41);
    EXPECT_EQ(store.GetInt("min"), INT_MIN);
    EXPECT_EQ(store.GetFloat("skin_2"), 0.1f);  // exactly the float written
    EXPECT_EQ(store.GetString("cons"), "yes");
    EXPECT_EQ(store.GetString("utf8"), "Привет, \xF0\x9F\x94\xAA");
    EXPECT_EQ(store.GetString("with_nul"), std::string("a\0b", 3));
    EXPECT_EQ(store.GetString(""), "empty key");
    // Absent keys and keys of another type give the default.
    EXPECT_EQ(store.GetInt("missing", 7), 7);
    // Types are not converted: skin_2 holds 0.1, and asking for an integer gives the default -1,
    // not 0.
    EXPECT_EQ(store.GetInt("skin_2", -1), -1);
    EXPECT_EQ(store.GetFloat("level_index", 2.5f), 2.5f);
    EXPECT_EQ(store.GetString("level_index", "none"), "none");
    EXPECT_TRUE(store.HasKey("cons"));
    EXPECT_FALSE(store.HasKey("missing"));
}

TEST_F(KeyValueStoreTest, DeletionsAndOverwritesAreSaved) {
    {
        KeyValueStore store(path);
        store.SetInt("a", 1);
        store.SetInt("b", 2);
        store.Save();
        store.DeleteKey("a");
        // An overwrite replaces the type together with the value: b was an integer in the save
        // before.
        store.SetString("b", "now text");
        store.Save();
    }
    {
        KeyValueStore store(path);
        EXPECT_FALSE(store.HasKey("a"));
        EXPECT_EQ(store.GetString("b"), "now text");
        // DeleteAll and the new key go into the same save, and the order counts: b must be gone
        // and c kept.
        store.DeleteAll();
        store.SetInt("c", 3);
        store.Save();
    }
    KeyValueStore store(path);
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_EQ(store.GetInt("c"), 3);
}

TEST_F(KeyValueStoreTest, SavedValueSurvivesTheProcessBeingKilledRightAfterSave) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        KeyValueStore store(path);
        store.SetInt("level_number", 12);
        store.SetString("cons", "1");
        bool saved = store.Save();
        store.SetInt("unsaved", 1);  // never saved: must not appear
        // SIGKILL lets no destructor or exit handler run, so whatever the parent finds was written
        // by Save itself. If the save failed, the child exits normally and the parent's check for
        // a signal fails.
        if (saved) ::kill(::getpid(), SIGKILL);
        ::_exit(3);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child could not save";
    KeyValueStore store(path);
    EXPECT_EQ(store.GetInt("level_number"), 12);
    EXPECT_EQ(store.GetString("cons"), "1");
    EXPECT_FALSE(store.HasKey("unsaved"));
}

TEST_F(KeyValueStoreTest, DamagedFileIsMovedAsideLoggedAndTheStoreStartsFresh) {
    struct Damage {
        const char* name;
        // Puts one kind of damaged file at the given path, before a store is opened there.
        std::function<void(const std::string&)> apply;
    } damages[] = {
        {"garbage",
         [](const std::string& p) { std::ofstream(p, std::ios::binary) << std::string(5000, 'x'); }},
        {"truncated database",
         [](const std::string& p) {
             {
                 // The store is closed before the cut, so that the file is complete and released.
                 // 400 values of 100 characters take over 40000 bytes, and 4196 remain: the
                 // beginning is intact but most of the content is missing.
                 KeyValueStore good(p);
                 for (int i = 0; i < 400; ++i)
                     good.SetString("key" + std::to_string(i), std::string(100, 'v'));
                 good.Save();
             }
             fs::resize_file(p, 4096 + 100);
         }},
        {"foreign schema",
         [](const std::string& p) {
             sqlite3* db = nullptr;
             sqlite3_open(p.c_str(), &db);
             // A valid database whose prefs table has the wrong columns; the store has to treat
             // this as damage too.
             sqlite3_exec(db, "CREATE TABLE prefs (name TEXT, other INTEGER)", nullptr, nullptr, nullptr);
             sqlite3_close(db);
         }},
    };
    for (auto& d : damages) {
        SCOPED_TRACE(d.name);
        // Emptied for each case, so that the count of files set aside covers this case alone.
        fs::remove_all(dir);
        fs::create_directories(dir);
        d.apply(path);
        // Capturing begins before the store is opened, because the damage is reported by the
        // constructor.
        LogCapture log;
        {
            KeyValueStore store(path);
            EXPECT_TRUE(log.Contains("is damaged", LogLevel::Error));
            EXPECT_FALSE(store.HasKey("key1"));
            store.SetInt("fresh", 1);
            EXPECT_TRUE(store.Save());
        }
        EXPECT_EQ(Aside().size(), 1u);
        // Opened once more to show that the replacement file is a working store and not taken for
        // damaged again.
        KeyValueStore again(path);
        EXPECT_EQ(again.GetInt("fresh"), 1);
    }
}

TEST_F(KeyValueStoreTest, FailedSaveIsReportedAndRetried) {
    KeyValueStore store(path);
    store.SetInt("a", 1);
    ASSERT_TRUE(store.Save());
    // Another process holding the write lock makes the save fail.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // A second connection in this same process is enough to hold that lock.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    store.SetInt("a", 2);
    {
        LogCapture log;
        EXPECT_FALSE(store.Save());
        EXPECT_TRUE(log.Contains("Cannot save the key-value store", LogLevel::Error));
    }
    // A failed save leaves the change pending, so the next Save can write it once the lock is
    // released.
    EXPECT_TRUE(store.HasUnsavedChanges());
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_TRUE(store.Save());
    // Reads through a new store, so the 2 comes from the file and not from the first store's
    // memory.
    EXPECT_EQ(KeyValueStore(path).GetInt("a"), 2);
    EXPECT_TRUE(Aside().empty());  // a busy file is not a damaged one
}

TEST_F(KeyValueStoreTest, GameStoreLivesInTheUserDataFolder) {
    SetUserDataFolder(dir.string());
    // Dropped after the folder is set, so that the next call to Instance opens the store there.
    KeyValueStore::ResetInstance();
    KeyValueStore::Instance().SetInt("first_launch", 1);
    EXPECT_TRUE(KeyValueStore::Instance().Save());
    EXPECT_EQ(KeyValueStore::Instance().Path(), path);
    EXPECT_TRUE(fs::exists(path));
    // The store is closed while its folder still exists, and the setting is cleared so that later
    // tests do not use this folder.
    KeyValueStore::ResetInstance();
    SetUserDataFolder("");
}

// The game's store closes at exit, after the other static state: what it logs then (a save that
// fails) still reaches the log and its sinks.
TEST_F(KeyValueStoreTest, TheGameStoreStillLogsWhenItClosesAtExit) {
    const fs::path heard = dir / "heard.txt";
    fs::create_directories(dir / "game" / "prefs.sqlite");  // a folder where the file should be
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Log::SetConsoleEnabled(false);
        Log::AddSink([heard](LogLevel, const std::string& text) {
            // The file is opened and closed for each line, so the text is on its way to the parent
            // even when it is logged during exit.
            std::ofstream(heard, std::ios::app) << text << '\n';
        });
        SetUserDataFolder((dir / "game").string());
        KeyValueStore::ResetInstance();
        // This unsaved change is what makes the store try to save once more when it closes.
        KeyValueStore::Instance().SetInt("level_number", 3);
        std::exit(0);  // static destructors run, the store's last
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    std::ifstream in(heard);
    int lines = 0;
    for (std::string line; std::getline(in, line);)
        if (line.find("Cannot open the key-value store") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 2) << "opened at first use, and tried again by the save at exit";
}

// A folder the game may read but not write: the progress stays readable, one warning says the
// changes are not kept, and nothing is moved aside as damaged. Run by a user who is not root (who
// writes anywhere), in a child process.
TEST_F(KeyValueStoreTest, AReadOnlyFolderKeepsTheStoredValuesReadable) {
    {
        KeyValueStore store(path);
        store.SetInt("level_number", 9);
        store.SetString("cons", "1");
        ASSERT_TRUE(store.Save());
    }
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::getuid() == 0) {
            for (auto& e : fs::recursive_directory_iterator(dir))
                (void)::chown(e.path().c_str(), 65534, 65534);
            (void)::chown(dir.c_str(), 65534, 65534);
            // The group has to be changed first: once the user id is given up, the process no
            // longer has the right to change it.
            if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(100);
        }
        // The folder can still be entered and listed, but no file can be created in it. The child
        // owns it by now and may set this itself.
        fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
        // Each check sets a bit of its own, so the exit status shows which ones failed: 9 would be
        // 1 + 8, a wrong level and a save that claimed success. All bits together make 127, which
        // fits in an exit status.
        int failures = 0;
        {
            LogCapture log;
            KeyValueStore store(path);
            failures |= store.GetInt("level_number") == 9 ? 0 : 1;
            failures |= store.GetString("cons") == "1" ? 0 : 2;
            failures |= store.IsReadOnly() ? 0 : 4;
            store.SetInt("level_number", 10);
            // Both saves must report failure, and trying twice gives the check for a single
            // warning something to prove.
            failures |= store.Save() || store.Save() ? 8 : 0;
            // The new value still holds in memory for the rest of the run.
            failures |= store.GetInt("level_number") == 10 ? 0 : 16;
            failures |= log.Texts(LogLevel::Warning).size() == 1 ? 0 : 32;
            failures |= log.Texts(LogLevel::Error).empty() ? 0 : 64;
        }
        ::_exit(failures);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0)
        << "1 level, 2 consent, 4 read-only, 8 saved, 16 memory, 32 warnings, 64 errors";
    // Write access is given back so that the store below can open normally and TearDown can delete
    // the files.
    fs::permissions(dir, fs::perms::owner_all);
    EXPECT_TRUE(Aside().empty());
    // The file still has the 9 saved at the start, not the child's 10.
    EXPECT_EQ(KeyValueStore(path).GetInt("level_number"), 9);
}

TEST_F(KeyValueStoreTest, TheStoreFilesAreTheUsersOnly) {
    KeyValueStore store(path);
    store.SetInt("a", 1);
    ASSERT_TRUE(store.Save());
    // The store is kept open during the loop, because SQLite may delete the two companion files
    // when the last connection closes; one that does not exist is skipped.
    for (const std::string& file : {path, path + "-wal", path + "-shm"}) {
        SCOPED_TRACE(file);
        if (!fs::exists(file)) continue;
        EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write);
    }
}

// What can be made again is kept apart from the player's data, in a folder checked as the data folder
// is; one that others may write to keeps nothing (said once), as a planted file there would be loaded.
TEST_F(KeyValueStoreTest, TheCacheFolderIsPrivateAndAnUnsafeOneKeepsNothing) {
    const char* was = std::getenv("GAME_DATA_DIR");
    // Copied before the variable is changed; afterwards the pointer is used just to tell whether
    // there was a value.
    const std::string before = was ? was : "";
    ::setenv("GAME_DATA_DIR", (dir / "data").c_str(), 1);
    EXPECT_EQ(CacheFolder(), (dir / "data" / "cache").string());
    // Asking for the folder has already created it, open to its owner alone.
    EXPECT_EQ(fs::status(dir / "data" / "cache").permissions() & fs::perms::all, fs::perms::owner_all);

    fs::create_directories(dir / "open" / "cache");
    // Set after creation, because the process's umask could take bits away from the mode of a new
    // folder.
    fs::permissions(dir / "open" / "cache", fs::perms::all);
    ::setenv("GAME_DATA_DIR", (dir / "open").c_str(), 1);
    LogCapture log;
    EXPECT_EQ(CacheFolder(), "");
    // The second call is refused as well but adds no second warning.
    EXPECT_EQ(CacheFolder(), "");
    EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 1u);
    EXPECT_TRUE(log.Contains((dir / "open" / "cache").string() + " is refused", LogLevel::Warning));
    if (was)
        ::setenv("GAME_DATA_DIR", before.c_str(), 1);
    else
        ::unsetenv("GAME_DATA_DIR");
}

TEST_F(KeyValueStoreTest, TheDataFolderIsCreatedPrivateAndAnUnsafeOneIsRefused) {
    // Neither level exists yet, so the call has to create both, and the loop below checks the
    // parent as strictly as the folder itself.
    const fs::path fresh = dir / "share" / "game";
    SetUserDataFolder(fresh.string());
    EXPECT_EQ(UserDataFolder(), fresh.string());
    for (const fs::path& folder : {dir / "share", fresh}) {
        EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all) << folder;
    }

    struct Case {
        const char* name;
        // The two reasons for a refusal are tried apart: a mode that lets others write, and an
        // owner other than the current user.
        bool othersWrite;
        bool otherOwner;
    };
    for (const Case& c : {Case{"writable-by-all", true, false}, Case{"planted", false, true}}) {
        SCOPED_TRACE(c.name);
        if (c.otherOwner && ::getuid() != 0) continue;  // only root can hand a folder to another user
        const fs::path unsafe = dir / c.name;
        fs::create_directories(unsafe);
        if (c.othersWrite) fs::permissions(unsafe, fs::perms::all);
        if (c.otherOwner) {
            ASSERT_EQ(::chown(unsafe.c_str(), 65534, 65534), 0);
        }
        LogCapture log;
        SetUserDataFolder(unsafe.string());
        // A refused folder is replaced by another one with owner-only access, so the game can
        // still store its data.
        const std::string used = UserDataFolder();
        EXPECT_NE(used, unsafe.string());
        EXPECT_EQ(UserDataFolder(), used) << "the same replacement for the whole run";
        EXPECT_EQ(fs::status(used).permissions() & fs::perms::all, fs::perms::owner_all);
        // The folder was asked for twice, but the refusal is logged once.
        EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u);
        EXPECT_TRUE(log.Contains(unsafe.string() + " is refused", LogLevel::Error));
        // Deleted by hand, since TearDown removes nothing but the test's own directory.
        fs::remove_all(used);
    }
    SetUserDataFolder("");
}
