#pragma once
// Where the log's lines are printed: "[level] message" on standard error. The desktop prints
// through spdlog (spdlog_console.cpp: colours on a terminal); the browser build, where standard
// error is the page's console and the download counts, through a plain line
// (stderr_console.cpp, without spdlog's and fmt's code). CMake chooses the file.

#include <string_view>

#include "engine/core/log.hpp"

namespace rf::log {

void printToConsole(Level level, std::string_view message);
// The least level printed (info to begin with).
void setConsoleThreshold(Level level);

}  // namespace rf::log
