// The built content for tests that read it: $FM_CONTENT_DIR (CTest sets it), else the
// content folder of the build the test was compiled in, so a test binary run by hand finds
// it too. Content that is not there skips the test on a developer's machine, but fails it
// when a folder was named in FM_CONTENT_DIR or under CI=true: a suite that skips most of
// itself must not pass there.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

namespace fm_testing {

struct ContentLookup {
    std::string dir;     // the content folder; empty when it is not there
    std::string why;     // why not
    bool fatal = false;  // fail rather than skip
};

// marker: a file or folder the test needs under the content folder ("atlas/ui.json").
inline ContentLookup FindTestContent(std::string_view marker) {
    ContentLookup r;
    const char* env = std::getenv("FM_CONTENT_DIR");
    const bool named = env && *env;
#ifdef FM_TEST_CONTENT_DIR
    const std::string dir = named ? std::string(env) : std::string(FM_TEST_CONTENT_DIR);
#else
    const std::string dir = named ? std::string(env) : std::string();
#endif
    const char* ci = std::getenv("CI");
    r.fatal = named || (ci && std::string_view(ci) == "true");
    std::error_code ec;
    if (dir.empty()) {
        r.why = "no content folder: set FM_CONTENT_DIR to the build's content folder";
    } else if (!std::filesystem::exists(std::filesystem::path(dir) / marker, ec)) {
        r.why = "the game's content is not there: " + dir + " has no " + std::string(marker) +
                (named ? " (FM_CONTENT_DIR names it)" : "") +
                "; build it (cmake --build BUILD) or set FM_CONTENT_DIR";
    } else {
        r.dir = dir;
    }
    return r;
}

}  // namespace fm_testing

// Declares std::string VAR holding the content folder, or ends the test (skipped or failed,
// see above). For test bodies and SetUp.
#define FM_NEED_CONTENT(var, marker)                                                     \
    std::string var;                                                                     \
    if (auto fm_found_ = ::fm_testing::FindTestContent(marker); fm_found_.dir.empty()) { \
        if (fm_found_.fatal) GTEST_FAIL() << fm_found_.why;                              \
        GTEST_SKIP() << fm_found_.why;                                                   \
    } else                                                                               \
        var = fm_found_.dir
