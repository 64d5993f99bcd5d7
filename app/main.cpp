/*
 * Parses the command line, runs the chosen command and turns a standard exception into a line on
 * stderr and an exit code. Scene file, input script and run errors give 2, the rest EXIT_FAILURE.
 */
#include <cstdlib>
#include <exception>
#include <iostream>

#include "app/autoplay.hpp"
#include "app/command_line.hpp"
#include "app/game_run.hpp"
#include "app/run_error.hpp"
#include "app/screenshot.hpp"
#include "app/window_game.hpp"
#include "engine/scene_file/input_script.hpp"
#include "engine/scene_file/scene_file_error.hpp"

int main(int argc, char** argv) {
    const rf::app::ParseResult parsed = rf::app::parseCommandLine(argc, argv);
    // Without options there is nothing to run, and the parser's own exit code is passed on.
    if (!parsed.options) return parsed.exitCode;
    const rf::app::Options& options = *parsed.options;
    try {
        switch (options.command) {
            case rf::app::Command::Sim: return rf::app::runGame(options);
            case rf::app::Command::Screenshot: return rf::app::runScreenshot(options);
            case rf::app::Command::Play: return rf::app::playGame(options);
            case rf::app::Command::Autoplay: return rf::app::runAutoplay(options);
        }
        // Reached only if command holds a value outside the four cases.
        return EXIT_FAILURE;
    } catch (const rf::SceneFileError& e) {
        std::cerr << e.what() << '\n';
        return 2;
    } catch (const rf::InputScriptError& e) {
        std::cerr << e.what() << '\n';
        return 2;
    } catch (const rf::app::RunError& e) {
        std::cerr << "ringfence: " << e.what() << '\n';
        return 2;
    } catch (const std::exception& e) {
        // Handlers are tried in order, so this one stays last; placed first it would also catch
        // the kinds derived from it.
        std::cerr << "ringfence: " << e.what() << '\n';
        return EXIT_FAILURE;
    }
}
