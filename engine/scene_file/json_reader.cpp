// Reading JSON text into a json::Value through the library's event interface, so that the
// nesting depth is counted while reading and the tree is built without recursion: a file nested
// ten thousand deep is refused at the first level past the limit instead of overflowing the stack.

#include <algorithm>
#include <iterator>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "engine/scene_file/json_value.hpp"

namespace rf::json {
namespace {

using Library = nlohmann::json;

// A character iterator that remembers how far the library has read, so that a key or a refused
// value can be given its line.
class CountingIterator {
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    CountingIterator(const char* at, const char** reached) : at_(at), reached_(reached) {}
    reference operator*() const { return *at_; }
    CountingIterator& operator++() {
        *reached_ = ++at_;
        return *this;
    }
    CountingIterator operator++(int) {
        CountingIterator before = *this;
        ++*this;
        return before;
    }
    bool operator==(const CountingIterator& other) const { return at_ == other.at_; }

private:
    const char* at_;
    const char** reached_;
};

struct Place {
    std::size_t line = 1;
    std::size_t column = 1;
};

Place placeOf(std::string_view text, std::size_t end) {
    Place place;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < end && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++place.line;
            lineStart = i + 1;
        }
    }
    place.column = end - lineStart + 1;
    return place;
}

// "[json.exception.parse_error.101] parse error at line 2, column 3: syntax error ..." without
// the library's prefix, since the caller names the place itself.
std::string withoutPrefix(const std::string& message) {
    const std::size_t at = message.find(": ");
    std::string rest = at == std::string::npos ? message : message.substr(at + 2);
    for (char& c : rest) {
        if (c == '\n' || c == '\r') c = ' ';
    }
    return rest;
}

}  // namespace

class DocumentBuilder final : public nlohmann::json_sax<Library> {
public:
    DocumentBuilder(std::string_view text, const ParseRules& rules, const char** reached)
        : text_(text), rules_(rules), reached_(reached) {}

    bool null() override { return place(Value()); }
    bool boolean(bool value) override { return place(Value::boolean(value)); }
    bool number_integer(number_integer_t value) override { return place(Value::integer(value)); }
    bool number_unsigned(number_unsigned_t value) override {
        if (value <= static_cast<number_unsigned_t>(INT64_MAX)) {
            return place(Value::integer(static_cast<std::int64_t>(value)));
        }
        return place(Value::number(static_cast<double>(value)));
    }
    bool number_float(number_float_t value, const string_t& /*text*/) override {
        return place(Value::number(value));
    }
    bool string(string_t& value) override { return place(Value::string(std::move(value))); }
    bool binary(binary_t& /*value*/) override { return place(Value()); }  // not produced by JSON text

    bool start_object(std::size_t /*elements*/) override { return open(Value::object()); }
    bool start_array(std::size_t /*elements*/) override { return open(Value::array()); }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }

    bool key(string_t& key) override {
        Frame& frame = open_.back();
        const std::size_t offset = static_cast<std::size_t>(*reached_ - text_.data());
        const auto [seen, isNew] = frame.keys.try_emplace(key, Seen{frame.value.members_.size(), offset});
        frame.replacing = isNew ? std::nullopt : std::optional<std::size_t>(seen->second.index);
        frame.key = std::move(key);
        if (!isNew && rules_.uniqueKeys) {
            const Place first = placeOf(text_, seen->second.offset);
            const Place second = placeOf(text_, offset);
            const std::string where = first.line == second.line ? "at columns " + std::to_string(first.column) +
                                                                      " and " + std::to_string(second.column)
                                                                : "on lines " + std::to_string(first.line) +
                                                                      " and " + std::to_string(second.line);
            return refuse(offset, pointerHere(), "key \"" + frame.key + "\" given twice in one object, " + where);
        }
        return true;
    }

    bool parse_error(std::size_t position, const std::string& token,
                     const nlohmann::detail::exception& ex) override {
        if (ex.id == 406) {  // a number the library read as infinite
            return refuse(position, pointerHere(), "a number beyond the range of a double: " + token);
        }
        const std::size_t end = std::min<std::size_t>(position == 0 ? 0 : position - 1, text_.size());
        const Place at = placeOf(text_, end);
        error_.emplace(at.line, at.column, withoutPrefix(ex.what()));
        return false;
    }

    // The document, or the error that stopped reading.
    Value take() {
        if (error_) throw *error_;
        return std::move(root_);
    }

private:
    struct Seen {
        std::size_t index = 0;   // of the member in its object
        std::size_t offset = 0;  // where its key ends in the text
    };
    struct Frame {
        Value value;
        std::string key;                       // of the member being read (objects)
        std::optional<std::size_t> replacing;  // a repeated key: the member it replaces
        std::unordered_map<std::string, Seen> keys;
    };

    bool open(Value container) {
        if (open_.size() >= rules_.maxNesting) {
            return refuse(static_cast<std::size_t>(*reached_ - text_.data()), pointerHere(),
                          "arrays and objects nested more than " + std::to_string(rules_.maxNesting) + " deep");
        }
        open_.push_back(Frame{std::move(container), {}, std::nullopt, {}});
        return true;
    }

    bool close() {
        Value done = std::move(open_.back().value);
        open_.pop_back();
        return place(std::move(done));
    }

    bool place(Value value) {
        if (open_.empty()) {
            root_ = std::move(value);
            return true;
        }
        Frame& frame = open_.back();
        if (frame.value.isArray()) {
            frame.value.push(std::move(value));
        } else if (frame.replacing) {
            frame.value.members_[*frame.replacing].second = std::move(value);
        } else {
            frame.value.add(frame.key, std::move(value));
        }
        return true;
    }

    // The pointer of the value being read now.
    [[nodiscard]] std::string pointerHere() const {
        std::string pointer;
        for (const Frame& frame : open_) {
            pointer = frame.value.isArray() ? pointerTo(pointer, frame.value.items().size())
                                            : pointerTo(pointer, frame.key);
        }
        return pointer;
    }

    bool refuse(std::size_t offset, std::string pointer, const std::string& message) {
        const Place at = placeOf(text_, offset);
        error_.emplace(at.line, at.column, message, std::move(pointer));
        return false;
    }

    std::string_view text_;
    const ParseRules& rules_;
    const char** reached_;
    std::vector<Frame> open_;
    Value root_;
    std::optional<SyntaxError> error_;
};

Value parse(std::string_view text, const ParseRules& rules) {
    const char* reached = text.data();
    DocumentBuilder builder(text, rules, &reached);
    const CountingIterator first(text.data(), &reached);
    const CountingIterator last(text.data() + text.size(), &reached);
    Library::sax_parse(first, last, &builder);
    return builder.take();
}

}  // namespace rf::json
