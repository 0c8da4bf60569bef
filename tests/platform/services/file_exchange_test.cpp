// The exchange folder a desktop export goes to, and which file an import takes from it.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <optional>

#include "platform/services/data_folder.h"
#include "platform/services/file_exchange.h"
#include "platform/services/temp_dir.h"
#include "platform/services/whole_file.h"

namespace {

namespace fs = std::filesystem;
using reef::FileExchange;
using reef::PickedFile;

// Sets or clears environment variables for one test and puts them back after.
class EnvGuard {
  public:
    // Each call saves the value it replaces, even for a name already saved, and an empty optional
    // records that the variable was unset.
    void Set(const char* name, std::optional<std::string> value) {
        const char* old = getenv(name);
        saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        if (value) setenv(name, value->c_str(), 1); else unsetenv(name);
    }
    // Goes backwards so that the oldest value wins. If SetUp and then a test set HOME, the list
    // holds the real value followed by SetUp's; undoing them in list order would leave HOME at
    // SetUp's folder.
    ~EnvGuard() {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it)
            if (it->second) setenv(it->first.c_str(), it->second->c_str(), 1); else unsetenv(it->first.c_str());
    }

  private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// Points home, configuration and data folders into a temporary folder, so the user's real ones
// don't affect the results. Members are destroyed in reverse order, so env restores the variables
// before home goes away.
class FileExchangeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directories(home / "");
        env.Set("HOME", home.Path());
        env.Set("XDG_CONFIG_HOME", home / "config");
        // Cleared because a value from the machine running the tests would win over the folders
        // made here.
        env.Set("XDG_DOWNLOAD_DIR", std::nullopt);
        env.Set("XDG_DOCUMENTS_DIR", std::nullopt);
        env.Set(FileExchange::kPickEnv, std::nullopt);
        reef::SetDataFolder(home / "data");
    }
    void TearDown() override { reef::SetDataFolder(""); }
    // The callback writes to locals of this method, so it has to run before Pick returns; the
    // count checks that it ran exactly once.
    PickedFile Pick() {
        PickedFile got;
        int calls = 0;
        FileExchange::Pick("save-", ".json", [&](const PickedFile& f) { got = f, ++calls; });
        EXPECT_EQ(calls, 1);  // the desktop answers at once
        return got;
    }
    reef::testing::TempDir home;
    EnvGuard env;
};

TEST_F(FileExchangeTest, FolderFollowsTheUsersDirectoriesInOrder) {
    struct Case {
        const char* what;
        std::string userDirs;         // user-dirs.dirs content ("" for none)
        std::vector<std::string> make;  // folders under home that exist
        std::string download, documents;  // environment ("" for unset)
        std::string expected;  // under home
    };
    // Any text in the download field, here ENV, stands for env-downloads under the case's own
    // folder, whose path isn't known while the table is built. In the Herunterladen case Downloads
    // exists but loses to the configured folder, which doesn't exist yet.
    const std::vector<Case> cases = {
        {"nothing: the data folder", "", {}, "", "", "data"},
        {"~/Documents only", "", {"Documents"}, "", "", "Documents"},
        {"~/Downloads before ~/Documents", "", {"Documents", "Downloads"}, "", "", "Downloads"},
        {"user-dirs.dirs names the download folder (made when missing)",
         "XDG_DOWNLOAD_DIR=\"$HOME/Herunterladen\"\n", {"Downloads"}, "", "", "Herunterladen"},
        {"a download folder turned off ($HOME) leaves the documents one",
         "XDG_DOWNLOAD_DIR=\"$HOME/\"\nXDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n", {}, "", "", "Dokumente"},
        {"the environment wins over the file", "XDG_DOWNLOAD_DIR=\"$HOME/Herunterladen\"\n", {},
         "ENV", "", "env-downloads"},
        {"a relative folder is ignored", "XDG_DOWNLOAD_DIR=\"Downloads2\"\n", {}, "", "", "data"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case keeps directories made for one from being found by the next.
        reef::testing::TempDir fresh;
        env.Set("HOME", fresh.Path());
        env.Set("XDG_CONFIG_HOME", fresh / "config");
        reef::SetDataFolder(fresh / "data");
        if (!c.userDirs.empty()) fresh.Write("config/user-dirs.dirs", c.userDirs);
        for (const std::string& m : c.make) fs::create_directories(fresh / m);
        env.Set("XDG_DOWNLOAD_DIR", c.download.empty() ? std::nullopt : std::optional(fresh / "env-downloads"));
        env.Set("XDG_DOCUMENTS_DIR", std::nullopt);
        EXPECT_EQ(FileExchange::Folder(), fresh / c.expected);
        // The chosen folder must exist after the call, except for the data folder, which may not
        // have been made yet.
        EXPECT_TRUE(fs::is_directory(FileExchange::Folder()) || c.expected == "data");
    }
}

TEST_F(FileExchangeTest, OfferWritesTheWholeFileIntoTheFolder) {
    fs::create_directories(home / "Downloads");
    std::string where, why;
    ASSERT_TRUE(FileExchange::Offer("save-1.json", "{\"a\":1}", where, why)) << why;
    EXPECT_EQ(where, home / "Downloads/save-1.json");
    std::string text;
    EXPECT_EQ(reef::ReadSmallFile(where, 100, text, why), reef::ReadResult::Read);
    EXPECT_EQ(text, "{\"a\":1}");
    // No temporary file may remain beside the finished one.
    EXPECT_FALSE(fs::exists(where + ".tmp"));
    // A folder that cannot be written: refused with a reason, nothing half-written.
    fs::permissions(home / "Downloads", fs::perms::owner_read | fs::perms::owner_exec);
    // Root can write whatever the permission bits say, so the refusal is checked only where the
    // folder is really closed to this user.
    if (access((home / "Downloads").c_str(), W_OK) != 0) {
        EXPECT_FALSE(FileExchange::Offer("save-2.json", "x", where, why));
        EXPECT_FALSE(why.empty());
        EXPECT_FALSE(fs::exists(home / "Downloads/save-2.json"));
    }
    // Without write permission the folder's entries could not be deleted when the test cleans up.
    fs::permissions(home / "Downloads", fs::perms::owner_all);
}

TEST_F(FileExchangeTest, PickTakesTheNewestMatchingFile) {
    fs::create_directories(home / "Downloads");
    using namespace std::chrono_literals;
    // One shared time makes files of age 0s exactly equal, which the tie at the end depends on.
    auto now = fs::file_time_type::clock::now();
    // Times are set explicitly, since files written in quick succession could otherwise get the
    // same one. The age is auto because hours, minutes and seconds are different types.
    auto put = [&](const char* name, const char* text, auto age) {
        home.Write(std::string("Downloads/") + name, text);
        fs::last_write_time(home / (std::string("Downloads/") + name), now - age);
    };
    EXPECT_EQ(Pick().status, PickedFile::Status::NotFound);
    EXPECT_EQ(Pick().source, home / "Downloads");  // where the player should put one
    put("save-old.json", "old", 1h);
    put("save-new.json", "new", 1min);
    // These two and the directory below are newer than save-new.json but must lose: one has the
    // wrong prefix, one the wrong ending, and one isn't a file.
    put("other-newest.json", "not ours", 0s);
    put("save-newest.txt", "not ours", 0s);
    fs::create_directories(home / "Downloads/save-dir.json");
    PickedFile got = Pick();
    EXPECT_EQ(got.status, PickedFile::Status::Read);
    EXPECT_EQ(got.text, "new");
    EXPECT_EQ(got.source, home / "Downloads/save-new.json");
    // Equal times: the later name.
    put("save-a.json", "a", 0s);
    put("save-b.json", "b", 0s);
    EXPECT_EQ(Pick().text, "b");
}

TEST_F(FileExchangeTest, PickTakesTheNamedFileAndRefusesWhatItCannotRead) {
    // The name fits neither the prefix nor the ending that Pick passes, so a file named by the
    // variable is taken without matching them.
    home.Write("given.txt", "given");
    env.Set(FileExchange::kPickEnv, home / "given.txt");
    EXPECT_EQ(Pick().text, "given");
    env.Set(FileExchange::kPickEnv, home / "missing.json");
    EXPECT_EQ(Pick().status, PickedFile::Status::NotFound);
    // One byte over the limit is enough for a refusal, and the text stays empty instead of being
    // cut short.
    home.Write("huge.json", std::string(FileExchange::kMaxBytes + 1, ' '));
    env.Set(FileExchange::kPickEnv, home / "huge.json");
    PickedFile huge = Pick();
    EXPECT_EQ(huge.status, PickedFile::Status::Unreadable);
    EXPECT_TRUE(huge.text.empty());
    // The target is the file read successfully above, so only the link itself can cause the
    // refusal.
    fs::create_symlink(home / "given.txt", home / "link.json");
    env.Set(FileExchange::kPickEnv, home / "link.json");
    EXPECT_EQ(Pick().status, PickedFile::Status::Unreadable);  // a link is not followed
}

}  // namespace
