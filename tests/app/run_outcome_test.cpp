// What `ringfence autoplay` reports of a level, read from its trace: the outcome, the cause the
// game gave a failure, the fence and the money.

#include "app/run_outcome.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace rf::app {
namespace {

// One trace line as the game writes it.
std::string line(double t, int frame, const std::string& type, const std::string& fields = "") {
    // Only the time, frame and type go through this buffer; snprintf cuts a longer head at 95
    // characters, closing quote included. The fields are joined on afterwards as a std::string, so
    // a long object path has no such limit.
    char head[96];
    // Six significant digits: 29.2333 stays as it is, while 300.0 is written as 300. Expected
    // times in the tests need to fit in that precision.
    std::snprintf(head, sizeof head, "{\"t\":%.6g,\"frame\":%d,\"type\":\"%s\"", t, frame, type.c_str());
    // The comma is added only with fields, so a bare slide_stop still closes as a well-formed
    // object.
    return std::string(head) + (fields.empty() ? "" : "," + fields) + "}";
}

// The launch and the tap to play, as every run begins.
std::vector<std::string> started() {
    // play_started comes last, so whatever a test appends counts as play. The level is loaded
    // twice before it, at frames 1 and 73.
    return {line(0.0166667, 1, "level_loaded", R"("level":1,"definition":0)"),
            line(0.0166667, 1, "panel_shown", R"("object":"PanelClickToPlay")"),
            line(1.21667, 73, "level_loaded", R"("level":1,"definition":0)"),
            line(1.41667, 85, "play_started", R"("level":1)")};
}

const std::string kLevelOne = R"("level":1)";

struct OutcomeCase {
    const char* name;
    std::vector<std::string> play;  // after play_started
    const char* outcome;
    // "ringed" for a cleared level, "unknown" for a failure whose line has no cause, empty for an
    // unfinished run.
    const char* cause;
};

// failed("hammer") gives "level":1,"cause":"hammer". The cause is pasted in unescaped, so it must
// hold no quotes or backslashes.
std::string failed(const char* cause) { return kLevelOne + R"(,"cause":")" + cause + "\""; }

TEST(ReadOutcome, TellsTheOutcomeAndTheCauseTheGameTraced) {
    const OutcomeCase cases[] = {
        {"ringed",
         {line(29.2333, 1754, "ringed", R"("object":"BlueRainbow")"),
          line(29.2333, 1754, "level_cleared", kLevelOne + R"(,"coins":20)")},
         "cleared",
         "ringed"},
        {"hammer",
         {line(3.4, 204, "hazard_hit",
               R"("object":"/Zone1/Placements/Hammer1SqLeft/Pivot/Head","kind":"HammerRotate")"),
          line(3.4, 204, "level_failed", failed("hammer"))},
         "failed",
         "hammer"},
        // What came before the failure does not decide it: a kick that threw the farmer off the
        // platform is named by the game, not read from the fall that followed.
        {"kick, then a fall",
         {line(29.5333, 1772, "kicked", R"("object":"BlueRainbow")"),
          line(30.4, 1820, "log", R"("message":"FLOOR DETECTED so falling")"),
          line(30.8, 1844, "level_failed", failed("kick"))},
         "failed",
         "kick"},
        {"a fall with a panel laid on its last section earlier in the frame",
         {line(19.8833, 1193, "panel_laid", R"("x":1,"z":80,"yaw":90,"sections":0)"),
          line(19.8833, 1193, "level_failed", failed("fall"))},
         "failed",
         "fall"},
        {"no fence at zone 2",
         {line(15.8833, 953, "slide_stop"), line(15.8833, 953, "zone2_started", kLevelOne),
          line(15.8833, 953, "level_failed", failed("no fence at zone 2"))},
         "failed",
         "no fence at zone 2"},
        {"a failure that names no cause", {line(7.2, 432, "level_failed", kLevelOne)}, "failed", "unknown"},
        {"unfinished", {line(300.0, 18000, "zone2_started", kLevelOne)}, "unfinished", ""},
    };
    for (const OutcomeCase& c : cases) {
        // Names the case in any failure message, since all the cases share the same three checks.
        SCOPED_TRACE(c.name);
        std::vector<std::string> trace = started();
        trace.insert(trace.end(), c.play.begin(), c.play.end());
        const RunOutcome run = readOutcome(trace);
        EXPECT_EQ(run.outcome, c.outcome);
        EXPECT_EQ(run.cause, c.cause);
        // The first five characters are {"t": and stod stops at the comma after the number. The
        // expected time is thus that of the case's last line: 30.8 for the kick, not the 29.5333
        // of the kick itself, and 300 for the unfinished run.
        EXPECT_DOUBLE_EQ(run.seconds, std::stod(c.play.back().substr(5)));
    }
}

// What happened before the tap to play, and after the outcome, is another level's.
TEST(ReadOutcome, ReadsOnlyThePlayedLevel) {
    // A complete failure placed ahead of the first play_started; taking the first outcome in the
    // trace would report "failed" at 0.5.
    std::vector<std::string> trace{
        line(0.5, 30, "hazard_hit",
             R"("object":"/Zone2/Placements/Hammer1SqLeft/Pivot/Head","kind":"HammerRotate")"),
        line(0.5, 30, "level_failed", failed("hammer"))};
    const std::vector<std::string> play = started();
    trace.insert(trace.end(), play.begin(), play.end());
    trace.push_back(line(29.2333, 1754, "level_cleared", kLevelOne));
    // A second play that also ends; taking the last outcome in the trace would report "failed" at
    // 34.
    trace.push_back(line(33.0, 1980, "play_started", R"("level":2)"));
    trace.push_back(line(34.0, 2040, "log", R"("message":"FellToDeath")"));
    trace.push_back(line(34.0, 2040, "level_failed", R"("level":2,"cause":"kill floor")"));
    const RunOutcome run = readOutcome(trace);
    EXPECT_EQ(run.outcome, "cleared");
    // The outcome line's own time, with the 1.41667 seconds before play_started not subtracted.
    EXPECT_DOUBLE_EQ(run.seconds, 29.2333);
}

// Each money pickup is followed by a money line for the same 5, so counting both kinds of line
// would give 20 instead of 10.
TEST(ReadOutcome, CountsTheFenceCollectedAndLaidAndTheMoney) {
    std::vector<std::string> trace = started();
    for (const std::string& l : {
             line(2.0, 120, "pickup", R"("object":"CollectStack","kind":"PickupFence","amount":3)"),
             line(3.0, 180, "pickup", R"("object":"CollectMoney","kind":"PickupMoney","amount":5)"),
             line(3.0, 180, "money", R"("total":5,"amount":5)"),
             line(4.0, 240, "pickup", R"("object":"CollectFence","kind":"PickupFence","amount":1)"),
             line(5.0, 300, "pickup", R"("object":"CollectMoney","kind":"PickupMoney","amount":5)"),
             line(5.0, 300, "money", R"("total":10,"amount":5)"),
             line(20.0, 1200, "panel_laid", R"("x":-5,"z":79,"yaw":90,"sections":3)"),
             line(20.4, 1224, "panel_laid", R"("x":-3,"z":79,"yaw":90,"sections":2)"),
             line(20.8, 1248, "panel_laid", R"("x":-1,"z":79,"yaw":90,"sections":1)"),
         }) {
        trace.push_back(l);
    }
    const RunOutcome run = readOutcome(trace);
    EXPECT_EQ(run.outcome, "unfinished");
    // The amounts of the PickupFence lines alone, 3 + 1; the two money pickups have the same type
    // and differ only in kind.
    EXPECT_EQ(run.fenceCollected, 4);
    // One for each panel_laid line. The sections fields, 3, 2 and 1, are not added up, which would
    // give 6.
    EXPECT_EQ(run.fenceUsed, 3);
    EXPECT_EQ(run.money, 10);
}

}  // namespace
}  // namespace rf::app
