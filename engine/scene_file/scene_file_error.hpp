#pragma once
// A scene file that cannot be loaded. what() is one line naming the file, the place of the bad
// value (a JSON pointer, or a line and column for text that is not JSON) and what was expected:
//   game.json: /objects/3/components/0/fields/speed: expected a number, got "fast"
// Control characters taken from the file are shown escaped ("\u0000").

#include <stdexcept>
#include <string>
#include <string_view>

namespace rf {

class SceneFileError : public std::runtime_error {
public:
    SceneFileError(std::string_view file, std::string_view where, std::string_view message);

    [[nodiscard]] const std::string& file() const { return file_; }
    // The JSON pointer of the bad value ("the root" for the whole document), "line L, column C",
    // or "" when the file as a whole cannot be read.
    [[nodiscard]] const std::string& where() const { return where_; }

private:
    std::string file_;
    std::string where_;
};

// `text` with its control characters escaped, for a one-line message.
[[nodiscard]] std::string escapedForMessage(std::string_view text);

// How a message names the value at `pointer`: the pointer, or "the root" for the empty one.
[[nodiscard]] std::string placeOfPointer(std::string_view pointer);

}  // namespace rf
