#include "app/command_line.hpp"

#include <CLI/CLI.hpp>

#include <iostream>

namespace rf::app {
namespace {

constexpr const char* kVersion = RINGFENCE_VERSION;

}  // namespace

ParseResult parseCommandLine(int argc, char** argv) {
    CLI::App cli{"Ringfence: fence in the baddie before the platform crumbles away.", "ringfence"};
    cli.set_version_flag("--version", std::string("ringfence ") + kVersion);
    cli.require_subcommand(0, 1);

    Options options;
    cli.add_option("--data-dir", options.dataDir,
                   "folder of the preference store (default: $RINGFENCE_DATA_DIR, else the user's data folder)");

    CLI::App* play = cli.add_subcommand("play", "play the game (the default)");
    CLI::App* sim = cli.add_subcommand("sim", "run the game headless at a fixed frame rate");
    sim->add_option("--seed", options.seed, "seed of the game's random numbers");
    sim->add_option("--fps", options.fps, "frames per second of game time")->check(CLI::Range(1.0, 1000.0));
    sim->add_option("--seconds", options.seconds, "game time to run")->check(CLI::Range(0.0, 86400.0));
    (void)play;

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
