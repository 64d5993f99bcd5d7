/*
 * Checks the reader of input scripts, one JSON object per line, and the player that hands the
 * events out by time. parseInputScript turns text into events that remember their line, and
 * InputScript gives them out through due, called with rising times. The name passed beside the
 * text serves as the label in error messages, which take the form "file:line: reason" and arrive
 * as InputScriptError.
 */
#include <gtest/gtest.h>

#include "engine/scene_file/input_script.hpp"
#include "engine/scene_file/json_value.hpp"

namespace rf {
namespace {

using P = ScriptedPointer;

// Covers the loose ends of the format too: a CRLF line ending, a last line with no newline, and
// keys in another order.
TEST(InputScript, ReadsEveryKindOfLineAndSkipsBlankOnes) {
    const auto events = parseInputScript(
        "{\"t\": 0, \"type\": \"down\", \"x\": 1, \"y\": 2}\n"
        "\n"
        "{\"t\": 0.5, \"type\": \"move\", \"x\": 3.5, \"y\": 4}\r\n"
        "{\"type\": \"touch_cancelled\", \"t\": 1, \"x\": 0, \"y\": 0}",
        "in.jsonl");
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0], (ScriptedInputEvent{0.0, P::MouseDown, 1, 2, 1}));
    EXPECT_EQ(events[1], (ScriptedInputEvent{0.5, P::MouseMove, 3.5f, 4, 3}));
    EXPECT_EQ(events[2], (ScriptedInputEvent{1.0, P::TouchCancelled, 0, 0, 4}));
}

TEST(InputScript, ATapIsADownInItsFrameAndAnUpInTheNext) {
    InputScript script(
        parseInputScript("{\"t\": 0.1, \"type\": \"tap\", \"x\": 540, \"y\": 300}\n"
                         "{\"t\": 0.1, \"type\": \"touch_began\", \"x\": 5, \"y\": 6}\n",
                         "in.jsonl"));
    EXPECT_TRUE(script.due(0.05).empty());
    const auto first = script.due(0.1);  // a frame ending exactly at t takes the event
    // Two events and not three: the tap's up is held back, while the touch on the following line,
    // due at the same time, is not delayed by it.
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].type, P::MouseDown);
    EXPECT_EQ(first[1].type, P::TouchBegan);
    // Every line has been taken by now, but the held up still counts as unfinished.
    EXPECT_FALSE(script.finished());
    // The up comes with the next call, however little time has passed; no line of the script bears
    // the time 0.11.
    const auto second = script.due(0.11);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].type, P::MouseUp);
    EXPECT_EQ(second[0].x, 540.0f);
    EXPECT_TRUE(script.finished());
    EXPECT_TRUE(script.due(5.0).empty());
}

// One faulty line and the reason expected for it, without the "in.jsonl:2: " that the test puts in
// front.
struct BadLine {
    const char* text;
    const char* message;
};

// GoogleTest finds this through the argument's namespace and prints the line's text instead of the
// struct's raw bytes.
void PrintTo(const BadLine& line, std::ostream* out) { *out << line.text; }

class InputScriptErrors : public ::testing::TestWithParam<BadLine> {};

TEST_P(InputScriptErrors, NameTheFileAndLine) {
    try {
        (void)parseInputScript(std::string("{\"t\": 0, \"type\": \"up\", \"x\": 0, \"y\": 0}\n") + GetParam().text,
                               "in.jsonl");
        FAIL() << "parsed";
    } catch (const InputScriptError& e) {
        EXPECT_EQ(std::string(e.what()), std::string("in.jsonl:2: ") + GetParam().message);
    }
}

// The number cases mark two limits: 1e999 does not fit a double and fails while the JSON is read,
// whereas 1e300, -3.5e38 and 1e39 do fit one but exceed a float's largest value, about 3.4e38. In
// the doubled key, columns 5 and 13 are those of the colons after each "t", counted from 1. The
// last key holds an escaped NUL after the x: it must not pass for "x", and the message shows it
// escaped.
INSTANTIATE_TEST_SUITE_P(
    Cases, InputScriptErrors,
    ::testing::Values(
        BadLine{"{\"t\": 1, \"type\": \"tap\"",
                "not valid JSON: syntax error while parsing object - unexpected end of input; expected '}'"},
        BadLine{"[1, 2]", "expected an object, got an array"},
        BadLine{"{\"t\": 1, \"type\": \"press\", \"x\": 0, \"y\": 0}",
                "expected \"type\" to be one of down, move, up, tap, touch_began, touch_moved, "
                "touch_stationary, touch_ended, touch_cancelled, frame, screen, got \"press\""},
        BadLine{"{\"t\": 1, \"type\": \"tap\", \"x\": 0}", "missing \"y\""},
        BadLine{"{\"t\": \"soon\", \"type\": \"tap\", \"x\": 0, \"y\": 0}",
                "expected \"t\" to be a number, got \"soon\""},
        BadLine{"{\"t\": 1, \"type\": \"tap\", \"x\": 0, \"y\": 0, \"z\": 0}",
                "unknown key \"z\" (keys: t, type, x, y)"},
        BadLine{"{\"t\": -1, \"type\": \"tap\", \"x\": 0, \"y\": 0}", "expected \"t\" to be 0 or more"},
        BadLine{"{\"t\": 1, \"type\": \"tap\", \"x\": 1e999, \"y\": 0}",
                "/x: a number beyond the range of a double: 1e999"},
        BadLine{"{\"t\": 1, \"type\": \"tap\", \"x\": 1e300, \"y\": 0}",
                "expected \"x\" to be a number in float range, got 1e+300"},
        BadLine{"{\"t\": 1, \"type\": \"tap\", \"x\": 0, \"y\": -3.5e38}",
                "expected \"y\" to be a number in float range, got -3.5e+38"},
        BadLine{"{\"type\": \"screen\", \"width\": 540, \"height\": 1170, \"dpi\": 1e39}",
                "expected \"dpi\" to be a number in float range, got 1e+39"},
        BadLine{"{\"t\": 1, \"t\": 2, \"type\": \"tap\", \"x\": 0, \"y\": 0}",
                "/t: key \"t\" given twice in one object, at columns 5 and 13"},
        BadLine{"{\"t\": 1, \"type\": \"tap\", \"x\": 0, \"y\": 0, \"x\\u0000\": 0}",
                "unknown key \"x\\u0000\" (keys: t, type, x, y)"}));

// A line nested far past the limit is refused at the first level too deep.
TEST(InputScript, NestingPastTheLimitIsRefused) {
    // The brackets balance, so depth is the fault met first; the missing "type" must not be
    // reported ahead of it.
    const std::string deep = "{\"t\": " + std::string(10000, '[') + std::string(10000, ']') + "}\n";
    // The outer object is level 1 and the array at /t level 2, so kMaxNesting - 1 steps of "/0"
    // lead to level kMaxNesting + 1. With a limit of 3 the path would be /t/0/0, the fourth level.
    std::string where = "/t";
    for (std::size_t i = 1; i < json::kMaxNesting; ++i) where += "/0";
    try {
        (void)parseInputScript(deep, "in.jsonl");
        FAIL() << "parsed";
    } catch (const InputScriptError& e) {
        EXPECT_EQ(std::string(e.what()), "in.jsonl:1: " + where + ": arrays and objects nested more than " +
                                             std::to_string(json::kMaxNesting) + " deep");
    }
}

TEST(InputScript, ReadsRecordedFramesAndScreensWhoseTimeDefaultsToTheLineBefore) {
    const auto events = parseInputScript(
        "{\"type\": \"screen\", \"width\": 540, \"height\": 1170}\n"
        "{\"t\": 0.5, \"type\": \"down\", \"x\": 1, \"y\": 2}\n"
        "{\"type\": \"frame\", \"dt\": 0.0167}\n",
        "in.jsonl");
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].type, P::Screen);
    // With no line before it, a missing time counts as 0.
    EXPECT_EQ(events[0].time, 0.0);
    EXPECT_EQ(events[0].width, 540);
    EXPECT_EQ(events[0].height, 1170);
    EXPECT_EQ(events[2].type, P::FrameEnd);
    // Taken from the "down" line above; the frame's own dt is not added to it.
    EXPECT_EQ(events[2].time, 0.5);
    EXPECT_DOUBLE_EQ(events[2].dt, 0.0167);
    // A frame needs a dt, which may not be negative, and a screen needs a width above 0. The keys
    // allowed depend on the type, so an x that suits a tap is refused on a frame.
    EXPECT_THROW((void)parseInputScript("{\"type\": \"frame\"}\n", "in.jsonl"), InputScriptError);
    EXPECT_THROW((void)parseInputScript("{\"type\": \"frame\", \"dt\": -1}\n", "in.jsonl"), InputScriptError);
    EXPECT_THROW((void)parseInputScript("{\"type\": \"screen\", \"width\": 0, \"height\": 5}\n", "in.jsonl"),
                 InputScriptError);
    EXPECT_THROW((void)parseInputScript("{\"type\": \"frame\", \"dt\": 0.1, \"x\": 1}\n", "in.jsonl"),
                 InputScriptError);
}

// Only a step backwards is refused: the tap test above has two lines that share the time 0.1.
TEST(InputScript, TimeMayNotGoBack) {
    EXPECT_THROW((void)parseInputScript("{\"t\": 2, \"type\": \"up\", \"x\": 0, \"y\": 0}\n"
                                        "{\"t\": 1, \"type\": \"up\", \"x\": 0, \"y\": 0}\n",
                                        "in.jsonl"),
                 InputScriptError);
}

// A file that cannot be read raises the same exception type as a bad line, so a caller needs one
// handler for both.
TEST(InputScript, AMissingFileIsNamed) {
    EXPECT_THROW((void)readInputScript("/nonexistent/ringfence-input.jsonl"), InputScriptError);
}

}  // namespace
}  // namespace rf
