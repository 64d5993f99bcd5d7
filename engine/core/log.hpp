#pragma once
// The engine log. Messages are built from their parts ("file ", path, " is corrupt") so that no
// formatting library leaks into callers; spdlog stands behind it on the desktop (log_console.hpp).

#include <functional>
#include <sstream>
#include <string>
#include <string_view>

namespace rf::log {

enum class Level { Debug, Info, Warn, Error };

void write(Level level, std::string_view message);
// On the console alone, not to the captures (so not into a trace): what the machine says about
// itself once a run's record has begun, since that record must read alike on every machine.
void console(Level level, std::string_view message);

// Routes every message to `sink` as well, until the returned capture is destroyed (tests).
class Capture {
public:
    using Sink = std::function<void(Level, std::string_view)>;
    explicit Capture(Sink sink);
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;
    ~Capture();

private:
    int id_ = 0;
};

// Sets the least level that is printed to the console (tests keep the console quiet).
void setConsoleLevel(Level level);

template <typename... Parts>
std::string concat(const Parts&... parts) {
    std::ostringstream out;
    (out << ... << parts);
    return out.str();
}

template <typename... Parts>
void debug(const Parts&... parts) {
    write(Level::Debug, concat(parts...));
}
template <typename... Parts>
void info(const Parts&... parts) {
    write(Level::Info, concat(parts...));
}
template <typename... Parts>
void warn(const Parts&... parts) {
    write(Level::Warn, concat(parts...));
}
template <typename... Parts>
void error(const Parts&... parts) {
    write(Level::Error, concat(parts...));
}

}  // namespace rf::log
