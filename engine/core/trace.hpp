#pragma once
// The game's event trace: one JSON object per line with the game time, the frame and the event
// type, then the event's fields. Tests read it from memory; `ringfence sim --trace` writes a file.
//
//   engine.trace().event("level_loaded").field("level", 1).field("definition", 0);

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rf {

class Engine;
namespace log {
class Capture;
}

class Trace {
public:
    // While one lives, nothing is traced: shutting the engine down or replacing its whole scene is
    // no frame, so a run stopped after frame N has traced exactly what frame N had.
    class Silence {
    public:
        explicit Silence(Trace& trace) : trace_(trace) { ++trace_.silenced_; }
        Silence(const Silence&) = delete;
        Silence& operator=(const Silence&) = delete;
        ~Silence() { --trace_.silenced_; }

    private:
        Trace& trace_;
    };

    class Event {
    public:
        Event(Trace* trace, std::string_view type);
        Event(const Event&) = delete;
        Event& operator=(const Event&) = delete;
        ~Event();  // writes the line

        Event& field(std::string_view name, std::int64_t value);
        Event& field(std::string_view name, int value) { return field(name, std::int64_t{value}); }
        Event& field(std::string_view name, double value);
        Event& field(std::string_view name, bool value);
        Event& field(std::string_view name, std::string_view value);
        Event& field(std::string_view name, const char* value) { return field(name, std::string_view(value)); }

    private:
        Trace* trace_;
        std::string line_;
    };

    explicit Trace(const Engine& engine);
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;
    ~Trace();

    // Writes to a file (truncated); false when it cannot be opened.
    bool openFile(const std::string& path);
    // Why the file stopped taking lines (a full disk), from the first line it refused on; empty
    // while every line is written. The lines in memory go on either way.
    [[nodiscard]] const std::string& fileError() const { return fileError_; }
    // Keeps the lines in memory, for tests.
    void keepInMemory();
    // Drops the lines kept so far (a long run that has read them); keeping goes on.
    void clearMemory() { lines_.clear(); }
    // Also traces every log message of at least info level as a "log" event.
    void traceLog();
    [[nodiscard]] bool enabled() const { return (toFile_ || inMemory_) && silenced_ == 0; }
    [[nodiscard]] const std::vector<std::string>& lines() const { return lines_; }

    [[nodiscard]] Event event(std::string_view type) { return Event(enabled() ? this : nullptr, type); }

    // JSON text for a string and for a number (non-finite numbers become null).
    static std::string quote(std::string_view text);
    static std::string number(double value);

private:
    void write(const std::string& line);

    const Engine* engine_;
    std::ofstream file_;
    bool toFile_ = false;
    std::string fileError_;
    bool inMemory_ = false;
    int silenced_ = 0;
    std::vector<std::string> lines_;
    std::unique_ptr<log::Capture> logCapture_;
};

}  // namespace rf
