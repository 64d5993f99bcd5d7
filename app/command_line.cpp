#include "app/command_line.hpp"

#include <CLI/CLI.hpp>

#include <iostream>

namespace rf::app {
namespace {

constexpr const char* kVersion = RINGFENCE_VERSION;

// "1080x2340"
std::string readScreen(const std::string& text, Options& options) {
    const std::size_t x = text.find('x');
    try {
        if (x == std::string::npos) throw std::invalid_argument(text);
        std::size_t used = 0;
        const int w = std::stoi(text.substr(0, x), &used);
        if (used != x) throw std::invalid_argument(text);
        const std::string rest = text.substr(x + 1);
        const int h = std::stoi(rest, &used);
        if (used != rest.size() || w < 1 || h < 1 || w > 16384 || h > 16384) throw std::invalid_argument(text);
        options.screenWidth = w;
        options.screenHeight = h;
        return {};
    } catch (const std::exception&) {
        return "expected WIDTHxHEIGHT in pixels, such as 1080x2340, got " + text;
    }
}

// The run options, shared by both commands.
void addRunOptions(CLI::App& cli, Options& options) {
    cli.add_option("--scene", options.scene, "scene file (default: assets/scenes/game.json)");
    cli.add_option("--seed", options.seed, "seed of the game's random numbers");
    cli.add_option("--fps", options.fps, "frames per second of game time")->check(CLI::Range(1.0, 1000.0));
    cli.add_option("--seconds", options.seconds, "game time to run")->check(CLI::Range(0.0, 86400.0));
    cli.add_option_function<std::string>(
           "--screen", [&options](const std::string& text) {
               if (std::string error = readScreen(text, options); !error.empty()) throw CLI::ValidationError("--screen", error);
           },
           "screen size in pixels (default 1080x2340)")
        ->type_name("WxH");
    cli.add_option_function<int>(
           "--level", [&options](int level) { options.level = level; },
           "level that the first tap plays")
        ->check(CLI::PositiveNumber);
    cli.add_option("--input", options.input, "scripted pointer input, one JSON object per line");
    cli.add_option("--trace", options.trace, "write the game's events here, one JSON object per line");
    cli.add_option("--dump", options.dump, "write the scene tree here at the end, as JSON");
    cli.add_option("--data-dir", options.dataDir,
                   "folder of the preference store (default: $RINGFENCE_DATA_DIR, else the user's data folder)");
}

}  // namespace

ParseResult parseCommandLine(int argc, char** argv) {
    CLI::App cli{"Ringfence: fence in the baddie before the platform crumbles away.", "ringfence"};
    cli.set_version_flag("--version", std::string("ringfence ") + kVersion);
    cli.require_subcommand(0, 1);

    Options options;
    addRunOptions(cli, options);
    CLI::App* play = cli.add_subcommand("play", "play the game (the default; headless until there is a window)");
    CLI::App* sim = cli.add_subcommand("sim", "run the game headless at a fixed frame rate");
    // The run options may stand before or after the command.
    play->fallthrough();
    sim->fallthrough();

    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return {std::nullopt, cli.exit(e)};
    } catch (const CLI::CallForAllHelp& e) {
        return {std::nullopt, cli.exit(e)};
    } catch (const CLI::CallForVersion& e) {
        return {std::nullopt, cli.exit(e)};
    } catch (const CLI::ParseError& e) {
        std::cerr << "ringfence: " << e.what() << "\n\n" << cli.help();
        return {std::nullopt, 2};
    }
    options.command = sim->parsed() ? Command::Sim : Command::Play;
    return {options, 0};
}

}  // namespace rf::app
