/*
 * Writes a session as one JSON object per line: screen sizes, pointer events and frame durations,
 * in the order of the calls. Each method formats its line in a local buffer and hands it to write,
 * which keeps the first error. Only frame flushes the file.
 */
#include "app/session_recorder.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "app/run_error.hpp"

namespace rf::app {
namespace {

const char* typeOf(const PointerRecord& record) {
    switch (record.kind) {
        case PointerRecord::Kind::MouseDown: return "down";
        case PointerRecord::Kind::MouseMove: return "move";
        case PointerRecord::Kind::MouseUp: return "up";
        case PointerRecord::Kind::Touch: break;
    }
    // Only touches get here; their name comes from the phase, not the kind.
    switch (record.phase) {
        case TouchPhase::Began: return "touch_began";
        case TouchPhase::Moved: return "touch_moved";
        case TouchPhase::Stationary: return "touch_stationary";
        case TouchPhase::Ended: return "touch_ended";
        case TouchPhase::Canceled: return "touch_cancelled";
    }
    return "move";
}

}  // namespace

// Truncating empties an existing file as soon as the recorder is made.
SessionRecorder::SessionRecorder(const std::string& path) : out_(path, std::ios::trunc), path_(path) {
    if (!out_) throw RunError("cannot write the recording to " + path);
}

void SessionRecorder::screen(int width, int height, float dpi) {
    // May be called every frame, as repeats write nothing. dpi_ starts at -1, so a first call with
    // a real density is written.
    if (width == width_ && height == height_ && dpi == dpi_) return;
    width_ = width;
    height_ = height;
    dpi_ = dpi;
    char line[128];
    std::snprintf(line, sizeof line, "{\"type\": \"screen\", \"width\": %d, \"height\": %d, \"dpi\": %.9g}\n",
                  width, height, static_cast<double>(dpi));
    write(line);
}

void SessionRecorder::pointer(const PointerRecord& record, double gameTime) {
    // Enough digits that the replay reads back the very same numbers.
    char line[160];
    std::snprintf(line, sizeof line, "{\"t\": %.17g, \"type\": \"%s\", \"x\": %.9g, \"y\": %.9g}\n", gameTime,
                  typeOf(record), static_cast<double>(record.position.x), static_cast<double>(record.position.y));
    write(line);
}

void SessionRecorder::frame(double seconds) {
    char line[64];
    std::snprintf(line, sizeof line, "{\"type\": \"frame\", \"dt\": %.17g}\n", seconds);
    write(line);
    out_.flush();  // a crash still leaves the frames up to it
    // Buffered lines may fail only at the flush, so the stream is checked again.
    if (!out_ && error_.empty()) error_ = std::strerror(errno);
}

void SessionRecorder::write(const char* line) {
    out_ << line;
    // The stream stays failed after an error, so the first reason is kept.
    if (!out_ && error_.empty()) error_ = std::strerror(errno);
}

}  // namespace rf::app
