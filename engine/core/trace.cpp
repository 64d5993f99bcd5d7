/*
 * Builds one JSON object per event as text and hands it to a file, to memory or to both. The Event
 * constructor opens the object with the engine's time, field calls append to it, and the
 * destructor closes it and calls write, so a chained call is written at the end of its statement.
 * An event made while tracing is off carries a null trace, and its steps then do nothing.
 */
#include "engine/core/trace.hpp"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"

namespace rf {

std::string Trace::number(double value) {
    if (!std::isfinite(value)) return "null";
    char buffer[32];
    // Six significant digits: 0.5 stays 0.5, while 1234567 becomes 1.23457e+06.
    std::snprintf(buffer, sizeof buffer, "%.6g", value);
    return buffer;
}

std::string Trace::quote(std::string_view text) {
    std::string out = "\"";
    for (const char ch : text) {
        // Where char is signed, UTF-8 bytes from 0x80 up are negative and would pass the test
        // below 0x20; as unsigned values they are copied through unchanged.
        const auto c = static_cast<unsigned char>(ch);
        switch (ch) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    char buffer[8];
                    std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
                    out += buffer;
                } else {
                    out += ch;
                }
        }
    }
    return out + "\"";
}

Trace::Event::Event(Trace* trace, std::string_view type) : trace_(trace) {
    if (trace_ == nullptr) return;
    const FrameTime& time = trace_->engine_->time();
    line_ = "{\"t\":" + number(time.time) + ",\"frame\":" + std::to_string(time.frame) +
            ",\"type\":" + quote(type);
}

Trace::Event::~Event() {
    if (trace_ != nullptr) trace_->write(line_ + "}");
}

Trace::Event& Trace::Event::field(std::string_view name, std::int64_t value) {
    if (trace_ != nullptr) line_ += "," + quote(name) + ":" + std::to_string(value);
    return *this;
}

Trace::Event& Trace::Event::field(std::string_view name, double value) {
    if (trace_ != nullptr) line_ += "," + quote(name) + ":" + number(value);
    return *this;
}

Trace::Event& Trace::Event::field(std::string_view name, bool value) {
    if (trace_ != nullptr) line_ += "," + quote(name) + ":" + (value ? "true" : "false");
    return *this;
}

Trace::Event& Trace::Event::field(std::string_view name, std::string_view value) {
    if (trace_ != nullptr) line_ += "," + quote(name) + ":" + quote(value);
    return *this;
}

Trace::Trace(const Engine& engine) : engine_(&engine) {}

Trace::~Trace() = default;

bool Trace::openFile(const std::string& path) {
    file_.open(path, std::ios::out | std::ios::trunc);
    toFile_ = file_.is_open();
    return toFile_;
}

void Trace::keepInMemory() { inMemory_ = true; }

void Trace::traceLog() {
    logCapture_ = std::make_unique<log::Capture>([this](log::Level level, std::string_view message) {
        // Goes through event, so messages logged while a Silence lives are left out too.
        if (level != log::Level::Debug) event("log").field("message", message);
    });
}

void Trace::write(const std::string& line) {
    if (toFile_) {
        file_ << line << '\n';
        // Flushed line by line, so a full disk shows at the line that hit it and not at a later
        // one.
        file_.flush();
        if (!file_ && fileError_.empty()) fileError_ = std::strerror(errno);
    }
    if (inMemory_) lines_.push_back(line);
}

}  // namespace rf
