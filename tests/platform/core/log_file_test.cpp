// The log file: never written through a link planted in the data folder, and bounded.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "../services/temp_dir.h"
#include "platform/core/log.h"

namespace fs = std::filesystem;
using reef::Log;
using reef::testing::TempDir;

namespace {

std::string Read(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The log to a file only, for the test's length.
struct FileLog {
    FileLog(const std::string& path, size_t maxBytes) {
        Log::SetStderr(false);
        Log::SetFile(path, maxBytes);
    }
    ~FileLog() {
        Log::SetFile("");
        Log::SetStderr(true);
    }
};

}  // namespace

// A link named like the log, dangling or pointing at a file elsewhere, is replaced by a
// plain file: its target is neither created nor appended to.
TEST(LogFile, DoesNotFollowALinkInItsPlace) {
    for (bool dangling : {true, false}) {
        TempDir dir;
        const std::string target = dir / "elsewhere.txt", log = dir / "fishmerge.log";
        if (!dangling) std::ofstream(target) << "theirs\n";
        ASSERT_EQ(symlink(target.c_str(), log.c_str()), 0);
        {
            FileLog f(log, Log::kMaxFileBytes);
            Log::Info("written here");
        }
        EXPECT_EQ(fs::exists(target), !dangling);
        if (!dangling) EXPECT_EQ(Read(target), "theirs\n");
        EXPECT_FALSE(fs::is_symlink(log));
        EXPECT_NE(Read(log).find("written here"), std::string::npos);
    }
}

// Writing past the bound moves the file to ".1" and starts afresh: the two together never
// hold much more than twice the bound, and the newest lines are in the fresh file.
TEST(LogFile, StaysBoundedWithOneOldFile) {
    TempDir dir;
    const std::string log = dir / "fishmerge.log";
    constexpr size_t kBound = 500;
    {
        FileLog f(log, kBound);
        for (int i = 0; i < 200; ++i) Log::Info("line {:03d} of the run", i);
    }
    const std::string now = Read(log), old = Read(log + ".1");
    EXPECT_LT(now.size(), kBound);
    EXPECT_GE(old.size(), kBound);
    EXPECT_LT(old.size(), kBound + 64);
    EXPECT_NE(now.find("line 199"), std::string::npos);
    EXPECT_EQ(now.find("line 000"), std::string::npos);
    EXPECT_FALSE(fs::exists(log + ".2"));
}

// A file already at the bound when the game starts is moved aside before anything is added;
// a smaller one is appended to.
TEST(LogFile, AFullFileFromAnEarlierRunIsMovedAside) {
    struct Case {
        size_t existing;
        bool movedAside;
    };
    for (const Case c : {Case{400, false}, Case{500, true}, Case{5000, true}}) {
        TempDir dir;
        const std::string log = dir / "fishmerge.log";
        std::ofstream(log) << std::string(c.existing, 'x');
        {
            FileLog f(log, 500);
            Log::Info("next run");
        }
        EXPECT_EQ(fs::exists(log + ".1"), c.movedAside) << c.existing;
        const std::string now = Read(log);
        EXPECT_EQ(now.starts_with("xxx"), !c.movedAside) << c.existing;
        EXPECT_NE(now.find("next run"), std::string::npos);
    }
}
