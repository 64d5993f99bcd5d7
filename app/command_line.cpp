/*
 * Turns the arguments into an Options value, or into an exit code when the program should stop
 * there. Option callbacks write into one local Options during parsing, and most numbers arrive as
 * text so that the helpers here can check them and name the allowed range. Checks that involve
 * several options, or the file system, follow once parsing has succeeded. A bad command line
 * prints its message and the help to standard error and gives code 2, while requests for help or
 * the version end with the code CLI11 returns.
 */
#include "app/command_line.hpp"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <limits>
#include <string_view>
#include <system_error>
#include <utility>

#include "game/autopilot/skill.hpp"

namespace rf::app {
namespace {

// RINGFENCE_VERSION is a macro that must expand to a C string.
constexpr const char* kVersion = RINGFENCE_VERSION;

// The limits of the numeric options, each said in the option's own terms. A value outside them
// (or not a number at all: nan, inf, 1e9 for a whole number) stops the program with that range.
struct Bounds {
    // Both ends are allowed values.
    double low;
    double high;
    const char* unit;  // "frames a second", after "between 1 and 1000"
};
// The lower limit also keeps 1.0 / fps usable as a frame step: it lies between 0.001 and 1 second.
constexpr Bounds kFps{1, 1000, "frames a second"};
constexpr Bounds kSeconds{0, 86400, "seconds of game time (a day)"};
constexpr Bounds kAt{0, 86400, "seconds of game time (a day)"};
// The word auto appears here for the message only; the option's callback handles it before any
// number is read.
constexpr Bounds kRenderScale{0.25, 1, "of the window's resolution, or auto"};
// Also the limit for the seeds of a range and for the length of a back-to-back game. It fits an
// int, which the casts below rely on.
constexpr std::int64_t kMostLevels = 1000000;
constexpr int kMostPixels = 16384;

// The tail of an error message. It starts with the comma, so callers append it directly to their
// text.
std::string got(std::string_view text) { return ", got \"" + std::string(text) + "\""; }

// The whole text as one number of type T, or nothing: no sign for an unsigned type, no spaces,
// nothing after it. Finite or not is the caller's to check.
template <typename T>
std::optional<T> parseWhole(std::string_view text) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars succeeds as soon as a number stands at the front, so the end must be checked too:
    // "60x" reads 60, stops at the x and is refused. A value too large for T comes back as an
    // error.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

double readNumber(const std::string& name, const std::string& text, const Bounds& bounds) {
    const auto value = parseWhole<double>(text);
    // from_chars accepts "nan" and "inf" for a double, and a NaN compares false with both bounds,
    // so only the isfinite test stops it.
    if (!value || !std::isfinite(*value) || *value < bounds.low || *value > bounds.high) {
        throw CLI::ValidationError(name + " must be between " + CLI::detail::to_string(bounds.low) + " and " +
                                   CLI::detail::to_string(bounds.high) + " " + bounds.unit + got(text));
    }
    return *value;
}

// `why`, when given, is a reminder after the range: "(levels count from 1)".
template <typename Whole>
Whole readWhole(const std::string& name, const std::string& text, Whole low, Whole high,
                const std::string& why = {}) {
    // For whole numbers "1e9" reads as 1 and stops at the e, so it is refused rather than taken as
    // 1.
    const auto value = parseWhole<Whole>(text);
    if (!value || *value < low || *value > high) {
        // For --level 0 this says: --level must be a whole number from 1 to 1000000 (levels count
        // from 1), got "0".
        throw CLI::ValidationError(name + " must be a whole number from " + std::to_string(low) + " to " +
                                   std::to_string(high) + (why.empty() ? "" : " (" + why + ")") + got(text));
    }
    return *value;
}

// "1080x2340"
std::string readSize(const std::string& text, int& width, int& height) {
    // Returns an empty string on success and the message otherwise, leaving it to the caller to
    // name the option.
    const std::size_t x = text.find('x');
    try {
        // Thrown to the catch below, where std::stoi's own exceptions for missing digits or
        // overflow also land, so each failure gives the same message.
        if (x == std::string::npos) throw std::invalid_argument(text);
        std::size_t used = 0;
        const int w = std::stoi(text.substr(0, x), &used);
        // std::stoi stops quietly at the first character that is no digit. "10a0x20" reads 10
        // after two characters while the x is at position 4, so it is refused.
        if (used != x) throw std::invalid_argument(text);
        const std::string rest = text.substr(x + 1);
        const int h = std::stoi(rest, &used);
        if (used != rest.size() || w < 1 || h < 1 || w > kMostPixels || h > kMostPixels) {
            throw std::invalid_argument(text);
        }
        // Written only after both numbers have passed, so a bad size leaves the earlier values
        // untouched.
        width = w;
        height = h;
        return {};
    } catch (const std::exception&) {
        return "expected WIDTHxHEIGHT in pixels, each from 1 to " + std::to_string(kMostPixels) +
               ", such as 1080x2340" + got(text);
    }
}

// "1-5" or "3": an inclusive range of positive numbers.
template <typename Number>
std::string readRange(const std::string& text, Number& from, Number& to) {
    try {
        const std::size_t dash = text.find('-');
        std::size_t used = 0;
        // Without a dash, substr takes the whole text and "3" becomes 3 to 3. A text starting with
        // a dash has an empty first part, which std::stoll rejects by throwing.
        const long long a = std::stoll(text.substr(0, dash), &used);
        if (used != (dash == std::string::npos ? text.size() : dash)) throw std::invalid_argument(text);
        long long b = a;
        if (dash != std::string::npos) {
            const std::string rest = text.substr(dash + 1);
            b = std::stoll(rest, &used);
            if (used != rest.size()) throw std::invalid_argument(text);
        }
        // The first two tests together keep b at 1 or more as well. The upper limit makes both
        // casts below exact for an int and for a 64-bit seed.
        if (a < 1 || b < a || b > kMostLevels) throw std::invalid_argument(text);
        from = static_cast<Number>(a);
        to = static_cast<Number>(b);
        return {};
    } catch (const std::exception&) {
        return "expected a range such as 1-5 of whole numbers from 1 to " + std::to_string(kMostLevels) +
               ", the first not above the second" + got(text);
    }
}

// The run options, shared by both commands.
void addRunOptions(CLI::App& cli, Options& options) {
    // The options are bound by reference, here and in the callbacks, so `options` has to outlive
    // the parsing.
    cli.add_option("--scene", options.scene, "scene file (default: assets/scenes/game.json)");
    // Where a callback takes its value as text, type_name gives the help a fitting placeholder
    // such as N.
    cli.add_option_function<std::string>(
           "--seed",
           [&options](const std::string& text) {
               // Any unsigned 64-bit value will do here, zero included, unlike the seeds of
               // autoplay's --seeds, which run from 1 to kMostLevels.
               options.seed = readWhole<std::uint64_t>("--seed", text, 0,
                                                       std::numeric_limits<std::uint64_t>::max());
           },
           "seed of the game's random numbers")
        ->type_name("N");
    cli.add_option_function<std::string>(
           "--fps", [&options](const std::string& text) { options.fps = readNumber("--fps", text, kFps); },
           "frames per second of game time (default 60)")
        ->type_name("N");
    cli.add_option_function<std::string>(
           "--seconds",
           [&options](const std::string& text) {
               options.seconds = readNumber("--seconds", text, kSeconds);
               // The value alone could not tell a typed 10 from the default, so the fact that it
               // was given is kept apart.
               options.secondsGiven = true;
           },
           "game time to run (default 10; a recorded session: its own frames)")
        ->type_name("T");
    cli.add_option_function<std::string>(
           "--screen",
           [&options](const std::string& text) {
               if (std::string error = readSize(text, options.screenWidth, options.screenHeight); !error.empty()) {
                   // CLI11 catches nothing here: the exception travels out of parse() to the
                   // handlers in parseCommandLine.
                   throw CLI::ValidationError("--screen", error);
               }
           },
           "screen size in pixels (default 1080x2340)")
        ->type_name("WxH");
    cli.add_option_function<std::string>(
           "--level",
           [&options](const std::string& text) {
               options.level = static_cast<int>(
                   readWhole<std::int64_t>("--level", text, 1, kMostLevels, "levels count from 1"));
           },
           "level that the first tap plays")
        ->type_name("N");
    cli.add_option("--input", options.input,
                   "scripted pointer input, one JSON object per line (a file written by play --record replays "
                   "frame for frame)");
    cli.add_option("--trace", options.trace, "write the game's events here, one JSON object per line");
    cli.add_option("--dump", options.dump, "write the scene tree here at the end, as JSON");
    cli.add_option("--data-dir", options.dataDir,
                   "folder of the preferences and the analytics log (default for play: $RINGFENCE_DATA_DIR, "
                   "else the user's data folder; for sim and screenshot: none, preferences stay in memory)");
}

}  // namespace

// The result holds either options and code 0, or no options and the code to exit with.
ParseResult parseCommandLine(int argc, char** argv) {
    CLI::App cli{"Ringfence: fence in the baddie before the platform crumbles away.", "ringfence"};
    cli.set_version_flag("--version", std::string("ringfence ") + kVersion);
    // No command at all is allowed and ends up as play; two commands are an error.
    cli.require_subcommand(0, 1);

    Options options;
    // These belong to the main parser, and the fallthrough settings further down make them
    // reachable from each command.
    addRunOptions(cli, options);
    // The options added to `play` are known only after the word play, even though play is the
    // default command.
    CLI::App* play = cli.add_subcommand(
        "play", "play the game in a window (the default); without a display, headless with a narration");
    play->add_option("--record", options.record, "write the session's input here, to replay with sim --input");
    play->add_flag("--headless", options.headless, "no window: the headless game with a narration");
    play->add_flag("--fullscreen", options.fullscreen, "start in fullscreen (F11 or Alt+Enter toggles)");
    play->add_flag("--autopilot", options.autopilot,
                   "the bot plays, as a demo; any touch, click or key but pause and fullscreen hands the game to "
                   "you (without a display the bot plays headless for --seconds)");
    play->add_option_function<std::string>(
            "--render-scale",
            [&options](const std::string& text) {
                // Set either way, so a number switches the automatic scale off as well as giving
                // the fixed one.
                options.renderScaleAuto = text == "auto";
                if (!options.renderScaleAuto)
                    options.renderScale = readNumber("--render-scale", text, kRenderScale);
            },
            "the 3D scene's resolution as a fraction of the window's (the UI stays sharp), or auto: what the "
            "frame times say the machine sustains, from at most 720 pixels across (default 1)")
        ->type_name("S|auto");
    play->add_flag("--first-frame-only", options.firstFrameOnly,
                   "end once the first frame is on screen, printing the monotonic clock's time of it (start-up "
                   "measurements)");
    CLI::App* sim = cli.add_subcommand("sim", "run the game headless at a fixed frame rate");
    CLI::App* shot = cli.add_subcommand(
        "screenshot", "run the game headless to --at seconds and write that frame as a PNG (no display needed)");
    // Required only when the screenshot command is the one in use.
    shot->add_option("--out", options.out, "the PNG file to write")->required();
    shot->add_option_function<std::string>(
            "--at", [&options](const std::string& text) { options.at = readNumber("--at", text, kAt); },
            "game time of the frame, in seconds (default 0)")
        ->type_name("T");
    shot->add_option_function<std::string>(
            "--size",
            [&options](const std::string& text) {
                // A size that passes is at least 1 by 1, so a width above zero later shows that
                // --size was given.
                if (std::string error = readSize(text, options.pictureWidth, options.pictureHeight);
                    !error.empty()) {
                    throw CLI::ValidationError("--size", error);
                }
            },
            "picture size in pixels, the screen's shape (default: the screen's size)")
        ->type_name("WxH");
    CLI::App* autoplay =
        cli.add_subcommand("autoplay",
                           "the bot plays each level with each seed headless; one row per run and a summary");
    autoplay
        ->add_option_function<std::string>(
            "--levels",
            [&options](const std::string& text) {
                if (std::string error = readRange(text, options.levelFrom, options.levelTo); !error.empty()) {
                    throw CLI::ValidationError("--levels", error);
                }
            },
            "levels to play (default 1-5)")
        ->type_name("A-B");
    autoplay
        ->add_option_function<std::string>(
            "--seeds",
            [&options](const std::string& text) {
                // Seeds go through the same reader as levels, so they too start at 1 and "7" alone
                // means just seed 7.
                if (std::string error = readRange(text, options.seedFrom, options.seedTo); !error.empty()) {
                    throw CLI::ValidationError("--seeds", error);
                }
            },
            "seeds to play each level with (default 1-10)")
        ->type_name("A-B");
    autoplay->add_option("--trace-dir", options.traceDir, "write each run's trace here (level-L-seed-S.jsonl)");
    autoplay
        ->add_option_function<std::string>(
            "--back-to-back",
            [&options](const std::string& text) {
                // At least 1 once given, which lets runAutoplay take a value above zero as the
                // sign for this mode.
                options.backToBack = static_cast<int>(
                    readWhole<std::int64_t>("--back-to-back", text, 1, kMostLevels));
            },
            "instead of separate runs: N levels in one game from level 1 with --seed, the bot tapping "
            "next level or replay after each; prints the resident memory as it goes")
        ->type_name("N");
    autoplay->add_option(
        "--record-dir", options.recordDir,
        "write each run's input here (level-L-seed-S.jsonl), to replay with sim --input --level L "
        "--seed S");
    autoplay
        ->add_option_function<std::string>(
            "--skill",
            [&options](const std::string& text) {
                // Only the name is stored. The autoplay code looks it up again, so an unknown one
                // has to be turned away here.
                if (!game::autopilot::skillNamed(text)) {
                    throw CLI::ValidationError("--skill",
                                               "must be novice, casual or expert, got \"" + text + "\"");
                }
                options.skill = text;
            },
            "how well the bot plays: novice or casual (a person's reactions, sight and thumb) or expert "
            "(knows every timer; the default)")
        ->type_name("NAME");
    autoplay->add_flag("--summary", options.summary,
                       "instead of a row per run: per level the clear rate, the causes of failure as shares "
                       "of the runs, and the median time to a clear");
    // The run options may stand before or after the command.
    autoplay->fallthrough();
    // Options a command does not know are passed up to the main parser, so both "sim --fps 30" and
    // "--fps 30 sim" work.
    play->fallthrough();
    sim->fallthrough();
    shot->fallthrough();

    try {
        // The callbacks above run inside this call. CLI11's help and version requests derive from
        // ParseError, so their handlers must come before that one, or asking for help would end
        // with code 2.
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        // exit() prints the requested text itself and returns the code to end with.
        return {std::nullopt, cli.exit(e)};
    } catch (const CLI::CallForAllHelp& e) {
        return {std::nullopt, cli.exit(e)};
    } catch (const CLI::CallForVersion& e) {
        return {std::nullopt, cli.exit(e)};
    } catch (const CLI::ParseError& e) {
        std::cerr << "ringfence: " << e.what() << "\n\n" << cli.help();
        return {std::nullopt, 2};
    }
    // Play comes last as the fallback, so it covers both the word play and no command.
    options.command = sim->parsed()        ? Command::Sim
                      : shot->parsed()     ? Command::Screenshot
                      : autoplay->parsed() ? Command::Autoplay
                                           : Command::Play;
    if (options.autopilot && !options.input.empty()) {
        std::cerr << "ringfence: --autopilot plays by itself; it takes no --input\n\n" << cli.help();
        return {std::nullopt, 2};
    }
    // The folders a run writes into are made now: one that cannot be is a bad command line,
    // found before the first run rather than after it.
    for (const auto& [option, folder] :
         {std::pair{"--trace-dir", &options.traceDir}, std::pair{"--record-dir", &options.recordDir}}) {
        // Only autoplay has these options, and an empty folder means that nothing is to be
        // written.
        if (options.command != Command::Autoplay || folder->empty()) continue;
        std::error_code error;
        std::filesystem::create_directories(*folder, error);
        // A folder that already exists is no error. The second test catches a path that is
        // something other than a folder even when no error was reported.
        if (error || !std::filesystem::is_directory(*folder)) {
            std::cerr << "ringfence: " << option << " \"" << *folder
                      << "\" cannot be made: " << (error ? error.message() : "it is a file") << "\n\n"
                      << cli.help();
            return {std::nullopt, 2};
        }
    }
    if (options.command == Command::Screenshot && options.pictureWidth > 0) {
        // The picture is the screen scaled down or up, never another shape.
        const double screen = static_cast<double>(options.screenWidth) / options.screenHeight;
        // The cast makes this a fraction; dividing the two ints would give 0 for an upright
        // picture.
        const double picture = static_cast<double>(options.pictureWidth) / options.pictureHeight;
        // One percent of slack lets in sizes rounded to whole pixels. Against 1080x2340 (0.4615),
        // 500x1083 gives 0.4617 and passes, while 540x960 gives 0.5625 and is refused.
        if (std::abs(screen - picture) > 0.01 * screen) {
            std::cerr << "ringfence: --size " << options.pictureWidth << 'x' << options.pictureHeight
                      << " is not the shape of the screen " << options.screenWidth << 'x' << options.screenHeight
                      << " (set --screen too)\n\n"
                      << cli.help();
            return {std::nullopt, 2};
        }
    }
    return {options, 0};
}

}  // namespace rf::app
