#include "app/game_run.hpp"

#include <iostream>

#include "app/headless_session.hpp"
#include "app/trace_narrator.hpp"
#include "engine/core/log.hpp"

namespace rf::app {
namespace {

// Prints the trace lines written since the last call, as a player would tell them.
class Narration {
public:
    void printNew(const Trace& trace) {
        const auto& lines = trace.lines();
        for (; printed_ < lines.size(); ++printed_) std::cout << narrate(lines[printed_]) << '\n';
    }

private:
    std::size_t printed_ = 0;
};

}  // namespace

int runGame(const Options& options, const std::string& why) {
    const bool narrating = options.command == Command::Play;
    if (narrating) {
        std::cout << (why.empty() ? std::string("Playing headless") : why + ": playing headless")
                  << ", as a player would see it.\n";
        log::setConsoleLevel(log::Level::Warn);  // the narration tells the log's lines itself
    }
    HeadlessSession session(options);
    Narration narration;
    while (session.step()) {
        if (narrating) narration.printNew(session.engine().trace());
    }
    session.writeDump();
    std::cout << "ran " << session.frames() << " frames, " << session.engine().time().time << " s of game time\n";
    return 0;
}

}  // namespace rf::app
