#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/services/analytics_service.hpp"
#include "engine/services/app_services.hpp"

namespace rf::test {
namespace {

namespace fs = std::filesystem;

// A fresh folder per test under the build's test data folder.
fs::path freshFolder(const std::string& name) {
    const char* base = std::getenv("RINGFENCE_DATA_DIR");
    const fs::path folder = (base != nullptr ? fs::path(base) : fs::temp_directory_path()) /
                            "analytics" / name;
    fs::remove_all(folder);
    return folder;
}

std::vector<std::string> linesOf(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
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
    EXPECT_EQ(linesOf(analytics.logPath()),
              (std::vector<std::string>{R"({"event":"initialised","time":0.5})",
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

}  // namespace
}  // namespace rf::test
