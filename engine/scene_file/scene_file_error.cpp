#include "engine/scene_file/scene_file_error.hpp"

namespace rf {
namespace {

std::string oneLine(std::string_view file, std::string_view where, std::string_view message) {
    std::string line(file);
    line += ": ";
    if (!where.empty()) {
        line += where;
        line += ": ";
    }
    line += message;
    for (char& c : line) {
        if (c == '\n' || c == '\r') c = ' ';
    }
    return line;
}

}  // namespace

SceneFileError::SceneFileError(std::string_view file, std::string_view where, std::string_view message)
    : std::runtime_error(oneLine(file, where, message)), file_(file), where_(where) {}

}  // namespace rf
