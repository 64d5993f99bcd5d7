/*
 * Turns a write error stored by the trace or the recorder into an exception. The trace is checked
 * first, so when both have failed only its error is reported.
 */
#include "app/run_outputs.hpp"

#include <stdexcept>

#include "app/session_recorder.hpp"
#include "engine/core/trace.hpp"

namespace rf::app {

void checkRunOutputs(const Trace& trace, const std::string& tracePath, const SessionRecorder* recorder) {
    if (!tracePath.empty() && !trace.fileError().empty()) {
        throw std::runtime_error("cannot write the trace to " + tracePath + ": " + trace.fileError());
    }
    if (recorder != nullptr && !recorder->error().empty()) {
        throw std::runtime_error("cannot write the recording to " + recorder->path() + ": " + recorder->error());
    }
}

}  // namespace rf::app
