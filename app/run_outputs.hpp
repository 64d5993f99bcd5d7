#pragma once
// The files a run was asked to write as it goes (--trace, --record, a folder's per-run files):
// one that stops taking lines (a full disk) ends the run with the reason, so that it never
// finishes with exit 0 and a truncated file.

#include <string>

namespace rf {
class Trace;
}

namespace rf::app {

class SessionRecorder;

// Throws std::runtime_error ("cannot write the trace to FILE: No space left on device") when the
// trace's file (`tracePath`, empty for none) or the recording (null for none) failed.
void checkRunOutputs(const Trace& trace, const std::string& tracePath, const SessionRecorder* recorder);

}  // namespace rf::app
