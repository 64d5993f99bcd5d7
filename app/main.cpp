#include <cstdlib>
#include <exception>
#include <iostream>

#include "app/command_line.hpp"
#include "app/game_run.hpp"
#include "engine/scene_file/input_script.hpp"
#include "engine/scene_file/scene_file_error.hpp"

int main(int argc, char** argv) {
    const rf::app::ParseResult parsed = rf::app::parseCommandLine(argc, argv);
    if (!parsed.options) return parsed.exitCode;
    try {
        return rf::app::runGame(*parsed.options);
    } catch (const rf::SceneFileError& e) {
        std::cerr << e.what() << '\n';
        return 2;
    } catch (const rf::InputScriptError& e) {
        std::cerr << e.what() << '\n';
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "ringfence: " << e.what() << '\n';
        return EXIT_FAILURE;
    }
}
