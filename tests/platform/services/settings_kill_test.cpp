// A writer killed at random moments never leaves a torn or half-written value behind.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <random>
#include <string>

#include "platform/services/sqlite_settings.h"
#include "platform/services/temp_dir.h"

namespace reef {
namespace {

constexpr int kKeys = 12;

uint64_t Fnv(std::string_view s) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    return h;
}

// "key|sequence|padding|checksum": long enough (up to ~20 KB) to span several pages.
std::string MakeValue(int key, int64_t seq) {
    std::string body = "k" + std::to_string(key) + "|" + std::to_string(seq) + "|";
    body.append(static_cast<size_t>((seq * 7919 + key * 104729) % 20000),
                static_cast<char>('a' + seq % 26));
    return body + "|" + std::to_string(Fnv(body));
}

// True when text is a value MakeValue produced for this key.
bool IsCompleteValue(int key, const std::string& text) {
    size_t bar = text.rfind('|');
    if (bar == std::string::npos) return false;
    std::string body = text.substr(0, bar);
    if (text.substr(bar + 1) != std::to_string(Fnv(body))) return false;
    std::string prefix = "k" + std::to_string(key) + "|";
    if (body.rfind(prefix, 0) != 0) return false;
    size_t seqEnd = body.find('|', prefix.size());
    if (seqEnd == std::string::npos) return false;
    return MakeValue(key, std::stoll(body.substr(prefix.size(), seqEnd - prefix.size()))) == text;
}

// Writes until killed; once this round has written key 0 it tells the parent through
// `ready`, so the kill always lands in a stream of writes however loaded the machine is.
[[noreturn]] void WriteForever(const std::string& path, int round, int ready) {
    auto store = SqliteSettings::Open(path);
    for (int64_t seq = round * 1000000ll;; ++seq) {
        int key = static_cast<int>(seq % kKeys);
        store->Write("k" + std::to_string(key), MakeValue(key, seq));
        store->Write("n" + std::to_string(key), seq);
        if (ready >= 0 && key == 0) {
            const char byte = 1;
            (void)!write(ready, &byte, 1);
            close(ready);
            ready = -1;
        }
    }
}

TEST(SettingsKill, KilledWriterLeavesOnlyCompleteValues) {
    testing::TempDir dir;
    const std::string path = dir / "settings.db";
    std::mt19937 rng(12345);
    std::uniform_int_distribution<int> delayUs(500, 40000);
    int roundsWithWrites = 0;  // every kill comes after the round's key 0 was committed
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(ready[0]);
            WriteForever(path, round, ready[1]);
        }
        close(ready[1]);
        char byte = 0;
        ASSERT_EQ(read(ready[0], &byte, 1), 1) << "the writer died before its first write";
        close(ready[0]);
        usleep(static_cast<useconds_t>(delayUs(rng)));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr), SQLITE_OK);
        ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
        EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "ok");
        sqlite3_finalize(st);
        sqlite3_close(db);

        // Reopening through the store must accept the file as ours, not move it aside.
        auto store = SqliteSettings::Open(path);
        ASSERT_TRUE(store->IsFileBacked());
        ASSERT_TRUE(store->MovedAsidePath().empty());
        if (auto v = store->Read("n0"); v && std::get<int64_t>(*v) >= round * 1000000ll)
            ++roundsWithWrites;
        for (int key = 0; key < kKeys; ++key) {
            if (auto v = store->Read("k" + std::to_string(key))) {
                auto* text = std::get_if<std::string>(&*v);
                ASSERT_NE(text, nullptr);
                EXPECT_TRUE(IsCompleteValue(key, *text)) << "key " << key;
            }
            if (auto v = store->Read("n" + std::to_string(key))) {
                auto* n = std::get_if<int64_t>(&*v);
                ASSERT_NE(n, nullptr);
                EXPECT_EQ(*n % kKeys, key);
            }
        }
    }
    EXPECT_EQ(roundsWithWrites, 40);
}

}  // namespace
}  // namespace reef
