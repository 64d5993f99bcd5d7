/*
 * Checks the order in which resolvePrefsPath looks for a place: a given path, then
 * RINGFENCE_DATA_DIR, XDG_DATA_HOME, HOME, and last the working folder. The cases change the real
 * variables of the process, so each test first builds an Environment, whose destructor puts the
 * old values back. Those variables are shared by the whole process, so the cases have to run one
 * after another.
 */
#include "engine/prefs/prefs_path.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <array>
#include <optional>
#include <string>

#include "tests/engine/prefs/prefs_test_support.hpp"

namespace rf {
namespace {

// Sets the three variables for one case and puts the test run's values back afterwards.
class Environment {
public:
    static constexpr std::array kNames = {"RINGFENCE_DATA_DIR", "XDG_DATA_HOME", "HOME"};

    Environment() {
        for (std::size_t i = 0; i < kNames.size(); ++i) {
            // Copied into a string at once, since a later setenv may invalidate the pointer. An
            // unset variable stays nullopt, which differs from one set to empty.
            if (const char* value = std::getenv(kNames[i])) saved_[i] = value;
        }
    }
    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;
    ~Environment() {
        for (std::size_t i = 0; i < kNames.size(); ++i) set(kNames[i], saved_[i]);
    }

    // nullopt removes the variable and an empty string sets it to empty; the table needs both.
    static void set(const char* name, const std::optional<std::string>& value) {
        if (value) {
            ::setenv(name, value->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }

private:
    std::array<std::optional<std::string>, kNames.size()> saved_;
};

TEST(PrefsPath, FirstSourceThatIsSetWins) {
    using Text = std::optional<std::string>;
    struct Case {
        const char* name;
        Text given, dataDir, xdg, home;
        std::string expected;
    };
    const Text none;
    const Case cases[] = {
        {"given path beats everything", "/given/p.json", "/data", "/xdg", "/home/a", "/given/p.json"},
        {"data folder", none, "/data", "/xdg", "/home/a", "/data/prefs.json"},
        {"XDG data home", none, none, "/xdg", "/home/a", "/xdg/ringfence/prefs.json"},
        {"home", none, none, none, "/home/a", "/home/a/.local/share/ringfence/prefs.json"},
        {"empty given path and data folder count as unset", "", "", "/xdg", "/home/a",
         "/xdg/ringfence/prefs.json"},
        {"empty XDG data home counts as unset", none, none, "", "/home/a",
         "/home/a/.local/share/ringfence/prefs.json"},
        {"relative XDG data home is ignored", none, none, "rel/xdg", "/home/a",
         "/home/a/.local/share/ringfence/prefs.json"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Built inside the loop, so the old values return after each row and also when a check
        // fails.
        const Environment environment;
        Environment::set("RINGFENCE_DATA_DIR", c.dataDir);
        Environment::set("XDG_DATA_HOME", c.xdg);
        Environment::set("HOME", c.home);
        // An empty text becomes an empty path and not nullopt, so resolvePrefsPath itself has to
        // treat it as not given.
        const auto given = c.given ? std::optional<std::filesystem::path>(*c.given) : std::nullopt;
        EXPECT_EQ(resolvePrefsPath(given), std::filesystem::path(c.expected));
    }
}

TEST(PrefsPath, WithNothingSetUsesTheWorkingFolderAndWarns) {
    const Environment environment;
    for (const char* name : Environment::kNames) ::unsetenv(name);
    const testing::WarningLog warnings;
    EXPECT_EQ(resolvePrefsPath(), std::filesystem::path("prefs.json"));
    EXPECT_EQ(warnings.messages().size(), 1u);
}

}  // namespace
}  // namespace rf
