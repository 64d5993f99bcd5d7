#pragma once
// A scene file that cannot be loaded. what() is one line naming the file, the place of the bad
// value (a JSON pointer, or a line and column for text that is not JSON) and what was expected:
//   game.json: /objects/3/components/0/fields/speed: expected a number, got "fast"

#include <stdexcept>
#include <string>
#include <string_view>

namespace rf {

class SceneFileError : public std::runtime_error {
public:
    SceneFileError(std::string_view file, std::string_view where, std::string_view message);

    [[nodiscard]] const std::string& file() const { return file_; }
    // The JSON pointer of the bad value ("" for the whole document), or "line L, column C".
    [[nodiscard]] const std::string& where() const { return where_; }

private:
    std::string file_;
    std::string where_;
};

}  // namespace rf
