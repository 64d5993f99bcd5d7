#pragma once
// A parsed JSON document, kept in file order. The scene file, scripted input, dumps and traces
// are read and written through this small tree so that the JSON library stays inside this
// module's sources.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rf::json {

class Value {
public:
    enum class Kind { Null, Bool, Integer, Number, String, Array, Object };
    using Member = std::pair<std::string, Value>;

    Value() = default;
    static Value boolean(bool b);
    static Value integer(std::int64_t i);
    static Value number(double d);
    // The double that prints like `f` with its fewest digits (0.1f is written 0.1, not 0.100000001).
    static Value number(float f);
    static Value string(std::string s);
    static Value array(std::vector<Value> items = {});
    static Value object(std::vector<Member> members = {});

    [[nodiscard]] Kind kind() const { return kind_; }
    [[nodiscard]] bool isNull() const { return kind_ == Kind::Null; }
    [[nodiscard]] bool isBool() const { return kind_ == Kind::Bool; }
    [[nodiscard]] bool isInteger() const { return kind_ == Kind::Integer; }
    [[nodiscard]] bool isNumber() const { return kind_ == Kind::Integer || kind_ == Kind::Number; }
    [[nodiscard]] bool isString() const { return kind_ == Kind::String; }
    [[nodiscard]] bool isArray() const { return kind_ == Kind::Array; }
    [[nodiscard]] bool isObject() const { return kind_ == Kind::Object; }

    [[nodiscard]] bool asBool() const { return bool_; }
    [[nodiscard]] std::int64_t asInteger() const { return integer_; }
    [[nodiscard]] double asNumber() const {
        return kind_ == Kind::Integer ? static_cast<double>(integer_) : number_;
    }
    [[nodiscard]] const std::string& asString() const { return string_; }
    [[nodiscard]] const std::vector<Value>& items() const { return items_; }
    [[nodiscard]] const std::vector<Member>& members() const { return members_; }

    // The member with this key, or null.
    [[nodiscard]] const Value* find(std::string_view key) const;
    // Appends to an array or an object (building dumps).
    Value& push(Value item);
    Value& add(std::string key, Value value);

    // A short picture of the value for messages: "fast" (quoted), 12, true, an array, an object.
    [[nodiscard]] std::string brief() const;

private:
    friend class DocumentBuilder;  // replaces a repeated key's value in place

    Kind kind_ = Kind::Null;
    bool bool_ = false;
    std::int64_t integer_ = 0;
    double number_ = 0.0;
    std::string string_;
    std::vector<Value> items_;
    std::vector<Member> members_;
};

// Text that is not JSON, or JSON that the reader refuses, with the place where reading stopped
// (1-based).
class SyntaxError : public std::runtime_error {
public:
    SyntaxError(std::size_t line, std::size_t column, const std::string& message,
                std::optional<std::string> pointer = std::nullopt)
        : std::runtime_error(message), line_(line), column_(column), pointer_(std::move(pointer)) {}
    [[nodiscard]] std::size_t line() const { return line_; }
    [[nodiscard]] std::size_t column() const { return column_; }
    // The JSON pointer of a well-formed value that was refused (nested too deep, a number beyond
    // a double, a key given twice); none for text that is not JSON.
    [[nodiscard]] const std::optional<std::string>& pointer() const { return pointer_; }

private:
    std::size_t line_ = 0;
    std::size_t column_ = 0;
    std::optional<std::string> pointer_;
};

// Arrays and objects nest at most this deep (the game's scene nests 14 deep; see
// notes on scene limits). Deeper text is refused while it is read, before anything recurses.
inline constexpr std::size_t kMaxNesting = 128;

struct ParseRules {
    std::size_t maxNesting = kMaxNesting;
    bool uniqueKeys = false;  // refuse an object that gives a key twice (else the last one wins)

    // For files people write (scenes, input scripts), where a repeated key is a mistake.
    [[nodiscard]] static constexpr ParseRules authored() {
        ParseRules rules;
        rules.uniqueKeys = true;
        return rules;
    }
};

// Reads one JSON document; throws SyntaxError. Numbers beyond a double (1e999) are refused.
[[nodiscard]] Value parse(std::string_view text, const ParseRules& rules = {});

// Writes `value`; indent < 0 writes one line. Floats are written with the fewest digits that
// read back as the same float, so dumps stay readable.
[[nodiscard]] std::string write(const Value& value, int indent = -1);

// The JSON pointer (RFC 6901) of a member or an element below `parent`.
[[nodiscard]] std::string pointerTo(std::string_view parent, std::string_view key);
[[nodiscard]] std::string pointerTo(std::string_view parent, std::size_t index);

}  // namespace rf::json
