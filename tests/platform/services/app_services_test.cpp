/*
 * Checks the process-wide services an app asks of its platform: opening addresses, quitting,
 * clipboard, screen settings, device model and language. The fixture resets AppServices around
 * each of its tests and puts a recording opener in place, so an address passes through the address
 * check and ends in a list instead of a browser. Two tests swap that opener for the system one and
 * put scripts named xdg-open on PATH to see what a real child process receives and how its end is
 * reported. The language tests use no fixture and put the environment back themselves.
 */
#include "platform/services/app_services.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/services/temp_dir.h"

namespace reef {
namespace {

// AppServices keeps static state, so it is reset both before and after a test. The opener set here
// captures this fixture and must not be called once the fixture is gone.
class AppServicesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        AppServices::Reset();
        // Answering true makes OpenUrl report success, so a false result in a test that keeps this
        // opener comes from the address check.
        AppServices::SetUrlOpener([this](const std::string& url) {
            opened_.push_back(url);
            return true;
        });
    }
    void TearDown() override { AppServices::Reset(); }
    std::vector<std::string> opened_;
    LogCapture log_;
};

// A content folder anywhere a player may put it gives an address the opener takes and
// that names that file: a "#" would start a fragment, a "%" an escape.
TEST_F(AppServicesTest, FileAddressesEncodeWhatAPathMayHold) {
    struct Case {
        const char* path;
        const char* url;
    };
    // Slashes stay, and other bytes outside the unreserved set become % and two upper-case hex
    // digits, byte by byte: 游 is E6 B8 B8 in UTF-8 and gives %E6%B8%B8. A small value keeps its
    // leading zero, as in %09 for a tab, and a % already in the path becomes %25.
    const Case cases[] = {
        {"/usr/share/fishmerge/docs/privacy.html", "file:///usr/share/fishmerge/docs/privacy.html"},
        {"/home/a/My Games/docs/privacy.html", "file:///home/a/My%20Games/docs/privacy.html"},
        {"/home/a/游戏/p.html", "file:///home/a/%E6%B8%B8%E6%88%8F/p.html"},
        {"/tmp/#1/100%/p.html", "file:///tmp/%231/100%25/p.html"},
        {"/tmp/a?b&c=d;e/p.html", "file:///tmp/a%3Fb%26c%3Dd%3Be/p.html"},
        {"/tmp/-._~/p.html", "file:///tmp/-._~/p.html"},
        {"/tmp/tab\tnew\nline", "file:///tmp/tab%09new%0Aline"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const std::string url = AppServices::FileUrl(c.path);
        EXPECT_EQ(url, c.url);
        // The encoded form must also pass OpenUrl's own check, which refuses raw spaces, line
        // breaks and non-ASCII letters.
        EXPECT_TRUE(AppServices::OpenUrl(url));
    }
    EXPECT_EQ(opened_.size(), std::size(cases));
}

TEST_F(AppServicesTest, OpensOnlyWebAndFileAddresses) {
    // The scheme is matched without regard to case, yet the address is handed on as written, so
    // the upper-case one reaches the opener in upper case.
    const char* accepted[] = {"http://example.com/privacy.html", "https://example.com/a?b=c&d=%20",
                              "HTTPS://EXAMPLE.COM",
                              "file:///usr/share/doc/fishmerge/privacy.html"};
    // Besides other schemes, these cover a web address without a host, a file address without a
    // path, a raw space or line break, non-ASCII letters, and a space or dash before the scheme.
    const char* refused[] = {"javascript:alert(1)",
                             "ftp://example.com/file",
                             "; rm -rf ~",
                             "https://example.com/a b",
                             "https://example.com/\n--help",
                             "http:///etc/passwd",
                             "https://",
                             "file://",
                             "mailto:a@b.c",
                             "-https://example.com",
                             "https://例子.测试",
                             "",
                             "data:text/html,x",
                             " https://example.com"};
    for (const char* url : accepted) {
        SCOPED_TRACE(url);
        EXPECT_TRUE(AppServices::OpenUrl(url));
    }
    for (const char* url : refused) {
        SCOPED_TRACE(url);
        EXPECT_FALSE(AppServices::OpenUrl(url));
    }
    // The opener saw exactly the accepted addresses, unchanged.
    EXPECT_EQ(opened_, std::vector<std::string>(std::begin(accepted), std::end(accepted)));
    // One warning for each refusal, 14 in all. The count is exact, so an accepted address must not
    // log a warning either.
    EXPECT_EQ(log_.Count(LogLevel::Warning), static_cast<int>(std::size(refused)));
}

TEST_F(AppServicesTest, SystemOpenerRunsXdgOpenWithTheAddressAsItsOnlyArgument) {
    // A stand-in xdg-open first on PATH records its arguments.
    testing::TempDir dir;
    // The record is written under a temporary name and then renamed, so the wait below can't find
    // a half-written file. The first line holds the argument count, the second the first argument.
    dir.Write("xdg-open",
              "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"$0.args.tmp\"\nmv \"$0.args.tmp\" "
              "\"$0.args\"\n");
    // A file on PATH is run as a command only if it is executable.
    std::filesystem::permissions(dir / "xdg-open", std::filesystem::perms::owner_all);
    // Copied into a string because a later setenv may invalidate the pointer getenv returned.
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    // The old PATH stays behind the new folder because the script still needs to find mv.
    setenv("PATH", (dir.Path() + ":" + oldPath).c_str(), 1);
    // A null opener selects the system one in place of the fixture's recorder.
    AppServices::SetUrlOpener(nullptr);
    // If a shell ever read this address, the $(...) part would create the file pwned in the
    // folder. ${IFS} stands in for the space, since an address with a raw space is refused before
    // it gets to an opener.
    const std::string url = "https://example.com/$(touch${IFS}" + dir.Path() + "/pwned);`id`&x=1|y";
    EXPECT_TRUE(AppServices::OpenUrl(url));
    setenv("PATH", oldPath.c_str(), 1);
    // The child runs on its own; wait for its record (bounded, not a timing check).
    for (int i = 0; i < 500 && !std::filesystem::exists(dir / "xdg-open.args"); ++i) usleep(10000);
    std::ifstream in(dir / "xdg-open.args");
    std::string count, arg;
    std::getline(in, count);
    std::getline(in, arg);
    // A count of 1 shows that the address was not split, and the equal text that nothing in it was
    // expanded.
    EXPECT_EQ(count, "1");
    EXPECT_EQ(arg, url);
    EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));
}

// A document that does not open is reported back: at once when the address is refused or no
// opener can start, on the main thread after the frame in which a failing opener ended.
TEST_F(AppServicesTest, FailedOpensRunTheirFailureStep) {
    int fails = 0;
    auto onFailed = [&] { ++fails; };
    EXPECT_FALSE(AppServices::OpenUrl("javascript:alert(1)", onFailed));
    EXPECT_EQ(fails, 1) << "refused";
    // An opener that returns false counts as a failed open, and the failure step runs before
    // OpenUrl returns.
    AppServices::SetUrlOpener([](const std::string&) { return false; });
    EXPECT_FALSE(AppServices::OpenUrl("https://example.com", onFailed));
    EXPECT_EQ(fails, 2) << "the opener said no";

    AppServices::SetUrlOpener(nullptr);
    testing::TempDir dir;
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    // PATH now holds this folder alone, so the scripts written into it later can use only what the
    // shell has built in, such as kill and exit.
    setenv("PATH", dir.Path().c_str(), 1);  // no xdg-open anywhere
    EXPECT_FALSE(AppServices::OpenUrl("file:///tmp/privacy.html", onFailed));
    EXPECT_EQ(fails, 3) << "no opener to start";

    Engine engine;
    // Each script creates its .done marker before it ends, so the wait can tell that it ran even
    // when no failure step is due. A null logged means no message is looked for.
    struct Case {
        const char* script;
        int fails;
        const char* logged;
    } cases[] = {
        {"#!/bin/sh\n: > \"$0.done\"\nexit 3\n", 1, "exit code 3"},
        {"#!/bin/sh\n: > \"$0.done\"\nkill -9 $$\n", 1, "signal 9"},
        {"#!/bin/sh\n: > \"$0.done\"\nexit 0\n", 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // The folder is shared by the cases, and a marker left by the one before would end the
        // wait too early.
        std::filesystem::remove(dir / "xdg-open.done");
        dir.Write("xdg-open", c.script);
        std::filesystem::permissions(dir / "xdg-open", std::filesystem::perms::owner_all);
        fails = 0;
        log_.Clear();
        // True means only that the opener was started; how it ends is learnt later.
        EXPECT_TRUE(AppServices::OpenUrl("file:///tmp/privacy.html", onFailed));
        // This holds even if the child has already ended, because the failure step waits for a
        // frame and none has been stepped since.
        EXPECT_EQ(fails, 0) << "nothing is known yet";
        // The child ends on its own time: step frames until its end has been handed over
        // (bounded; the count is checked, not the time).
        for (int i = 0; i < 1000 && (fails < c.fails || !std::filesystem::exists(dir / "xdg-open.done")); ++i) {
            // 1000 rounds of 5 ms bound the wait at about five seconds.
            usleep(5000);
            engine.Step(1.0 / 60);
        }
        // The marker appears before the script exits, so 20 more frames, about 100 ms, leave time
        // for the exit to be noticed. They would also expose a failure step that runs twice, or
        // one that runs after exit code 0.
        for (int i = 0; i < 20; ++i) {
            usleep(5000);
            engine.Step(1.0 / 60);
        }
        EXPECT_TRUE(std::filesystem::exists(dir / "xdg-open.done"));
        EXPECT_EQ(fails, c.fails);
        if (c.logged) EXPECT_TRUE(log_.Contains(LogLevel::Warning, c.logged));
    }
    setenv("PATH", oldPath.c_str(), 1);
}

TEST_F(AppServicesTest, QuitRecordsTheRequestAndCallsTheHandler) {
    EXPECT_FALSE(AppServices::QuitRequested());
    AppServices::Quit();  // no handler yet: only recorded
    EXPECT_TRUE(AppServices::QuitRequested());
    // A handler set late is not called for the earlier request: after two Quit calls the count is
    // 1.
    int calls = 0;
    AppServices::SetQuitHandler([&] { ++calls; });
    AppServices::Quit();
    EXPECT_EQ(calls, 1);
    AppServices::Reset();
    EXPECT_FALSE(AppServices::QuitRequested());
}

// SDL's clipboard needs its video subsystem, so this test relies on video being off when it
// starts.
TEST_F(AppServicesTest, ClipboardWithoutVideoIsKeptInProcess) {
    EXPECT_EQ(AppServices::ClipboardText(), "");
    EXPECT_TRUE(AppServices::SetClipboardText("客服群 123456"));
    EXPECT_EQ(AppServices::ClipboardText(), "客服群 123456");
}

TEST_F(AppServicesTest, ClipboardWithVideoIsSdlsClipboard) {
    // The headless game runs SDL's offscreen video; a window uses the desktop's clipboard
    // through the same calls.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    EXPECT_TRUE(AppServices::SetClipboardText("客服：本游戏暂无客服群"));
    // SDL returns a copy that the caller must release with SDL_free.
    char* held = SDL_GetClipboardText();
    EXPECT_STREQ(held, "客服：本游戏暂无客服群") << "SDL itself holds the text";
    SDL_free(held);
    EXPECT_EQ(AppServices::ClipboardText(), "客服：本游戏暂无客服群");
    // Balances the SDL_InitSubSystem above, so video doesn't stay on for the tests that follow.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// The first values read are the defaults after a reset: 1080 by 1920, 60 frames a second and no
// acceleration.
TEST_F(AppServicesTest, ScreenFrameRateAndAccelerationAreSettable) {
    EXPECT_EQ(AppServices::ScreenWidth(), 1080);
    EXPECT_EQ(AppServices::ScreenHeight(), 1920);
    AppServices::SetScreenSize(1080, 2340);
    EXPECT_EQ(AppServices::ScreenHeight(), 2340);
    EXPECT_EQ(AppServices::TargetFrameRate(), 60);
    AppServices::SetTargetFrameRate(30);
    EXPECT_EQ(AppServices::TargetFrameRate(), 30);
    EXPECT_EQ(AppServices::Acceleration(), Vec3(0, 0, 0));
    AppServices::SetAcceleration({1.5f, 0, -1});
    EXPECT_EQ(AppServices::Acceleration(), Vec3(1.5f, 0, -1));
}

// The detected model depends on the machine, so it is only required not to be empty; an override
// comes back word for word.
TEST_F(AppServicesTest, DeviceModelIsDetectedOrOverridden) {
    EXPECT_FALSE(AppServices::DeviceModel().empty());
    AppServices::SetDeviceModel("iPhone10,3");
    EXPECT_EQ(AppServices::DeviceModel(), "iPhone10,3");
}

TEST(SystemLanguage, MapsLocaleNames) {
    struct Case {
        const char* locale;
        SystemLanguage want;
    };
    // For Chinese the region or script picks the variant, and a bare zh stays the general one.
    // Encodings and modifiers such as .UTF-8 or @euro don't change the result. C and POSIX count
    // as English, while an empty or unlisted name gives Unknown.
    const Case cases[] = {
        {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
        {"zh_SG", SystemLanguage::ChineseSimplified},
        {"zh-Hans", SystemLanguage::ChineseSimplified},
        {"zh_TW.Big5", SystemLanguage::ChineseTraditional},
        {"zh_HK.UTF-8", SystemLanguage::ChineseTraditional},
        {"zh_MO", SystemLanguage::ChineseTraditional},
        {"zh", SystemLanguage::Chinese},
        {"en_US.UTF-8", SystemLanguage::English},
        {"en_GB@euro", SystemLanguage::English},
        {"ja_JP.eucJP", SystemLanguage::Japanese},
        {"ko_KR.UTF-8", SystemLanguage::Korean},
        {"ru_RU", SystemLanguage::Russian},
        {"pt_BR", SystemLanguage::Portuguese},
        {"de", SystemLanguage::German},
        {"id_ID", SystemLanguage::Indonesian},
        {"th_TH", SystemLanguage::Thai},
        {"nb_NO", SystemLanguage::Norwegian},
        {"C", SystemLanguage::English},
        {"POSIX", SystemLanguage::English},
        {"C.UTF-8", SystemLanguage::English},
        {"xx_YY", SystemLanguage::Unknown},
        {"", SystemLanguage::Unknown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        EXPECT_EQ(LanguageFromLocale(c.locale), c.want);
    }
    EXPECT_EQ(SystemLanguageName(SystemLanguage::ChineseSimplified), "ChineseSimplified");
    EXPECT_EQ(SystemLanguageName(SystemLanguage::Unknown), "Unknown");
}

TEST(SystemLanguage, EnvironmentPrecedenceIsLcAllThenLcMessagesThenLang) {
    struct Saved {
        const char* name;
        std::optional<std::string> value;
    };
    // The values are kept as strings because unsetenv may invalidate what getenv returned. An
    // empty optional marks a variable that was not set at all.
    std::vector<Saved> saved;
    for (const char* v : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* old = std::getenv(v);
        saved.push_back({v, old ? std::optional<std::string>(old) : std::nullopt});
        unsetenv(v);
    }
    EXPECT_EQ(LanguageFromEnvironment(), SystemLanguage::Unknown);
    // The variables are added from weakest to strongest and the earlier ones stay set, so each new
    // result shows one overriding another.
    setenv("LANG", "ja_JP.UTF-8", 1);
    EXPECT_EQ(LanguageFromEnvironment(), SystemLanguage::Japanese);
    setenv("LC_MESSAGES", "zh_TW.UTF-8", 1);
    EXPECT_EQ(LanguageFromEnvironment(), SystemLanguage::ChineseTraditional);
    setenv("LC_ALL", "zh_CN.UTF-8", 1);
    EXPECT_EQ(LanguageFromEnvironment(), SystemLanguage::ChineseSimplified);
    AppServices::SetDeviceLanguage(SystemLanguage::Korean);
    EXPECT_EQ(AppServices::DeviceLanguage(), SystemLanguage::Korean);
    // Clearing the override falls back to the environment, where LC_ALL is still zh_CN. It also
    // keeps Korean from leaking into later tests, as no fixture resets it here.
    AppServices::SetDeviceLanguage(std::nullopt);
    EXPECT_EQ(AppServices::DeviceLanguage(), SystemLanguage::ChineseSimplified);
    // The checks above are EXPECTs, which don't leave the test on failure, so this loop still
    // runs.
    for (const Saved& s : saved) {
        if (s.value)
            setenv(s.name, s.value->c_str(), 1);
        else
            unsetenv(s.name);
    }
}

}  // namespace
}  // namespace reef
