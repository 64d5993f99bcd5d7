#include <cstdlib>
#include <exception>
#include <iostream>

#include "app/command_line.hpp"
#include "app/headless.hpp"

int main(int argc, char** argv) {
    const rf::app::ParseResult parsed = rf::app::parseCommandLine(argc, argv);
    if (!parsed.options) return parsed.exitCode;
    try {
        return rf::app::runHeadless(*parsed.options);
    } catch (const std::exception& e) {
        std::cerr << "ringfence: " << e.what() << '\n';
        return EXIT_FAILURE;
    }
}
