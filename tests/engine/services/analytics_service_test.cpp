#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/services/analytics_service.hpp"
#include "engine/services/app_services.hpp"

namespace rf::test {
namespace {

namespace fs = std::filesystem;

// A fresh folder per test under the build's test data folder.
fs::path freshFolder(const std::string& name) {
    const char* base = std::getenv("RINGFENCE_DATA_DIR");
    const fs::path folder = (base != nullptr ? fs::path(base) : fs::temp_directory_path()) / "analytics" / name;
    fs::remove_all(folder);
    return folder;
}

std::vector<std::string> linesOf(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string contentsOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::set<std::string> namesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// Event names as long as "initialised", so that every line of the log has the same length and
// a size limit falls between known events.
std::string eventName(int i) {
    if (i == 0) return "initialised";
    char name[16];
    std::snprintf(name, sizeof name, "event_%05d", i);
    return name;
}
std::string lineOf(int i) { return R"({"event":")" + eventName(i) + "\",\"time\":0.5}\n"; }
std::string linesOf(int first, int last) {
    std::string text;
    for (int i = first; i <= last; ++i) text += lineOf(i);
    return text;
}

TEST(AnalyticsService, InitialisesOnceAndLogsWithGameTime) {
    const fs::path folder = freshFolder("once") / "nested";  // created on demand
    Engine engine;
    auto& services = engine.addSubsystem<AppServices>(engine, folder);
    AnalyticsService& analytics = services.analytics();
    for (int i = 0; i < 30; ++i) engine.frame(1.0 / 60);

    EXPECT_FALSE(analytics.record("level_start")) << "nothing is recorded before initialise()";
    EXPECT_TRUE(analytics.initialise());
    EXPECT_FALSE(analytics.initialise());
    EXPECT_TRUE(analytics.initialised());
    EXPECT_TRUE(analytics.record("level \"1\""));

    EXPECT_EQ(analytics.logPath(), folder / "analytics.jsonl");
    EXPECT_EQ(linesOf(analytics.logPath()), (std::vector<std::string>{R"({"event":"initialised","time":0.5})",
                                                                      R"({"event":"level \"1\"","time":0.5})"}));
    EXPECT_EQ(analytics.eventCount(), 2u);
}

TEST(AnalyticsService, WithoutAFolderWritesNothing) {
    AnalyticsService analytics;
    EXPECT_TRUE(analytics.initialise());
    EXPECT_TRUE(analytics.logPath().empty());
    EXPECT_EQ(analytics.eventCount(), 1u);
}

TEST(AnalyticsService, UnwritableFolderThrowsAndStaysUninitialised) {
    const fs::path folder = freshFolder("unwritable");
    fs::create_directories(folder);
    std::ofstream(folder / "file") << "not a folder";
    AnalyticsService analytics(folder / "file" / "data");
    EXPECT_THROW(analytics.initialise(), std::runtime_error);
    EXPECT_FALSE(analytics.initialised());
    EXPECT_THROW(analytics.initialise(), std::runtime_error) << "a failed start may be retried";
}

// The log moves aside before an event would take it past the limit: a log that reaches the limit
// exactly stays, one more event starts a fresh one, and the older file holds exactly the events
// just before it, so a rotation loses none.
TEST(AnalyticsService, RotatesBeforeTheLimitKeepingOneOlderLog) {
    const std::uintmax_t line = lineOf(0).size();
    const struct {
        const char* what;
        std::uintmax_t limit;
        int eventsPerFile;
    } cases[] = {
        {"three lines exactly", 3 * line, 3},
        {"a byte short of four lines", 4 * line - 1, 3},
        {"one line exactly", line, 1},
        {"less than a line", line / 2, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path folder = freshFolder("rotation");
        AnalyticsService analytics(
            folder, [] { return 0.5; }, c.limit);
        ASSERT_TRUE(analytics.initialise());
        for (int i = 1; i < 10; ++i) {
            ASSERT_TRUE(analytics.record(eventName(i)));
            const int first = i / c.eventsPerFile * c.eventsPerFile;
            ASSERT_EQ(contentsOf(folder / AnalyticsService::kFileName), linesOf(first, i)) << "after event " << i;
            ASSERT_EQ(contentsOf(folder / AnalyticsService::kOlderFileName),
                      first == 0 ? "" : linesOf(first - c.eventsPerFile, first - 1))
                << "after event " << i;
        }
        EXPECT_EQ(namesIn(folder), (std::set<std::string>{"analytics.jsonl", "analytics.jsonl.1"}));
        EXPECT_EQ(analytics.eventCount(), 10u);
    }
}

// A log that an earlier run left over the limit (builds before the limit kept one forever) is
// moved aside whole at the first event, over an older file from before.
TEST(AnalyticsService, RotatesALogLeftOverTheLimit) {
    const fs::path folder = freshFolder("leftover");
    fs::create_directories(folder);
    const std::string leftover = linesOf(1, 9);
    std::ofstream(folder / AnalyticsService::kFileName, std::ios::binary) << leftover;
    std::ofstream(folder / AnalyticsService::kOlderFileName, std::ios::binary) << "stale\n";

    AnalyticsService analytics(
        folder, [] { return 0.5; }, 2 * lineOf(0).size());
    ASSERT_TRUE(analytics.initialise());
    EXPECT_EQ(contentsOf(folder / AnalyticsService::kOlderFileName), leftover);
    EXPECT_EQ(contentsOf(folder / AnalyticsService::kFileName), lineOf(0));
}

// When the full log cannot be moved aside the event is refused, and both files stay as they were.
TEST(AnalyticsService, AFailedRotationThrowsAndKeepsTheLog) {
    const fs::path folder = freshFolder("blocked");
    AnalyticsService analytics(
        folder, [] { return 0.5; }, lineOf(0).size());
    ASSERT_TRUE(analytics.initialise());
    fs::create_directories(folder / AnalyticsService::kOlderFileName / "in the way");

    EXPECT_THROW(analytics.record(eventName(1)), std::runtime_error);
    EXPECT_EQ(contentsOf(folder / AnalyticsService::kFileName), lineOf(0));
    EXPECT_TRUE(fs::is_directory(folder / AnalyticsService::kOlderFileName / "in the way"));
    EXPECT_EQ(analytics.eventCount(), 1u);
}

// Like the preference file: a FIFO or a device at the log's path is never opened (a FIFO would
// hold up start-up for ever); it goes aside with a warning and a fresh log begins.
TEST(AnalyticsService, AnythingButARegularFileIsKeptAsideUnopened) {
    struct Case {
        const char* what;
        void (*make)(const fs::path& at);
    };
    const Case cases[] = {
        {"a FIFO", [](const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }},
        {"a link to a device", [](const fs::path& at) { fs::create_symlink("/dev/null", at); }},
        {"a folder", [](const fs::path& at) { fs::create_directories(at); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path folder = freshFolder("not_a_file");
        fs::create_directories(folder);
        c.make(folder / AnalyticsService::kFileName);
        std::vector<std::string> warnings;
        const log::Capture capture([&warnings](log::Level level, std::string_view message) {
            if (level == log::Level::Warn) warnings.emplace_back(message);
        });

        AnalyticsService analytics(folder, [] { return 0.5; });
        ASSERT_TRUE(analytics.initialise());
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find("not a regular file"), std::string::npos) << warnings[0];
        EXPECT_EQ(contentsOf(folder / AnalyticsService::kFileName), lineOf(0));
        const auto names = namesIn(folder);
        EXPECT_EQ(names.size(), 2u);
        EXPECT_EQ(std::count_if(names.begin(), names.end(),
                                [](const std::string& name) {
                                    return name.starts_with("analytics.jsonl.corrupt-");
                                }),
                  1);
    }
}

// Through a link, the file it points to takes the events and is rotated beside itself; the link
// stays, as the preference file's does.
TEST(AnalyticsService, ALinkIsFollowedAndKept) {
    const fs::path folder = freshFolder("link");
    fs::create_directories(folder / "elsewhere");
    fs::create_symlink("elsewhere/events.jsonl", folder / AnalyticsService::kFileName);
    AnalyticsService analytics(
        folder, [] { return 0.5; }, lineOf(0).size());
    ASSERT_TRUE(analytics.initialise());
    ASSERT_TRUE(analytics.record(eventName(1)));
    EXPECT_TRUE(fs::is_symlink(folder / AnalyticsService::kFileName));
    EXPECT_EQ(contentsOf(folder / "elsewhere" / "events.jsonl"), lineOf(1));
    EXPECT_EQ(contentsOf(folder / "elsewhere" / "events.jsonl.1"), lineOf(0));
    EXPECT_EQ(namesIn(folder), (std::set<std::string>{"analytics.jsonl", "elsewhere"}));
}

}  // namespace
}  // namespace rf::test
