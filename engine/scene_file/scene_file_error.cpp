#include "engine/scene_file/scene_file_error.hpp"

#include <cstdio>

namespace rf {
namespace {

// Control characters from the file (a NUL in a key, a newline in a name) are shown escaped, so
// that the message stays one line and is not cut short where it is printed.
void appendEscaped(std::string& line, std::string_view text) {
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7f) {
            line += c;
        } else if (c == '\n') {
            line += "\\n";
        } else if (c == '\r') {
            line += "\\r";
        } else if (c == '\t') {
            line += "\\t";
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(byte));
            line += escaped;
        }
    }
}

std::string oneLine(std::string_view file, std::string_view where, std::string_view message) {
    std::string line;
    appendEscaped(line, file);
    line += ": ";
    if (!where.empty()) {
        appendEscaped(line, where);
        line += ": ";
    }
    appendEscaped(line, message);
    return line;
}

}  // namespace

std::string escapedForMessage(std::string_view text) {
    std::string out;
    appendEscaped(out, text);
    return out;
}

std::string placeOfPointer(std::string_view pointer) {
    return pointer.empty() ? std::string("the root") : std::string(pointer);
}

SceneFileError::SceneFileError(std::string_view file, std::string_view where, std::string_view message)
    : std::runtime_error(oneLine(file, where, message)), file_(file), where_(where) {}

}  // namespace rf
