/*
 * Turns preference entries into one JSON document and back. Encoding tags each value with the type
 * its variant holds, and decoding uses that tag to choose the variant's type again. Decoding works
 * downwards from document to entry to single value, and a failed check at any level throws
 * FormatError, which decodePrefs catches and returns as text. One bad entry therefore rejects the
 * whole document: the caller gets all the entries or none.
 */
#include "engine/prefs/pref_file_format.hpp"

#include <cassert>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace rf {
namespace {

using nlohmann::json;

constexpr int kVersion = 1;
constexpr std::string_view kHexDigits = "0123456789abcdef";

// Thrown inside decoding only, to leave nested checks with the reason.
struct FormatError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Asks the JSON writer itself, so this can never disagree with what it accepts.
bool isUtf8(const std::string& text) {
    try {
        (void)json(text).dump();
        // dump() is strict by default and throws type_error on invalid UTF-8, so getting here
        // proves the text can be written as it is.
        return true;
    } catch (const json::type_error&) {
        return false;
    }
}

std::string toHex(std::string_view bytes) {
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        // char may be signed, and a negative value would index outside kHexDigits. As unsigned,
        // the byte 0xE9 gives 14 and 9, written "e9".
        const auto byte = static_cast<unsigned char>(c);
        hex += kHexDigits[byte >> 4];
        hex += kHexDigits[byte & 0xF];
    }
    return hex;
}

std::string fromHex(std::string_view hex) {
    // Each byte takes two digits, so an even length also keeps hex[i + 1] in the loop below within
    // the text.
    if (hex.size() % 2 != 0) throw FormatError("\"bytes\" has an odd number of hex digits");
    const auto digit = [](char c) {
        // A digit's position in kHexDigits is its value. Upper-case digits are not found and are
        // refused, as toHex never writes them.
        const auto pos = kHexDigits.find(c);
        if (pos == std::string_view::npos) throw FormatError("\"bytes\" holds a non-hex character");
        return static_cast<unsigned>(pos);
    };
    std::string bytes;
    bytes.reserve(hex.size() / 2);
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        bytes += static_cast<char>((digit(hex[i]) << 4) | digit(hex[i + 1]));
    }
    return bytes;
}

json encodeFloat(float value) {
    // The JSON writer would print a NaN or an infinity as null, which decodeFloat refuses, so
    // these go out as names.
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
    // The double holds the float exactly and is printed to read back exactly.
    return static_cast<double>(value);
}

json encodeValue(const PrefValue& value) {
    json entry = json::object();
    if (const auto* i = std::get_if<std::int32_t>(&value)) {
        entry["int"] = *i;
    } else if (const auto* f = std::get_if<float>(&value)) {
        entry["float"] = encodeFloat(*f);
    } else {
        const auto& text = std::get<std::string>(value);
        if (isUtf8(text)) {
            entry["text"] = text;
        } else {
            entry["bytes"] = toHex(text);
        }
    }
    return entry;
}

float decodeFloat(const json& value) {
    if (value.is_string()) {
        const auto& name = value.get_ref<const std::string&>();
        if (name == "nan") return std::numeric_limits<float>::quiet_NaN();
        if (name == "inf") return std::numeric_limits<float>::infinity();
        if (name == "-inf") return -std::numeric_limits<float>::infinity();
        throw FormatError("\"float\" is a text other than \"nan\", \"inf\" or \"-inf\"");
    }
    // Whole JSON numbers pass too: {"float": 1} reads as 1.0f.
    if (!value.is_number()) throw FormatError("\"float\" is not a number");
    const double number = value.get<double>();
    // The range is checked while the number is still a double, because converting one beyond
    // float's range is undefined. 1e39, for instance, is refused here.
    if (std::fabs(number) > static_cast<double>(std::numeric_limits<float>::max())) {
        throw FormatError("\"float\" is out of range");
    }
    return static_cast<float>(number);
}

std::int32_t decodeInt(const json& value) {
    // The JSON type decides, not the value: 5.0 is parsed as a floating-point number and is
    // refused.
    if (!value.is_number_integer()) throw FormatError("\"int\" is not a whole number");
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    // The parser holds non-negative whole numbers as unsigned. Read as signed,
    // 18446744073709551615 would turn into -1 and pass, so such numbers are compared unsigned.
    const bool inRange = value.is_number_unsigned()
                             ? value.get<std::uint64_t>() <= kMax
                             : value.get<std::int64_t>() >= kMin && value.get<std::int64_t>() <= kMax;
    if (!inRange) throw FormatError("\"int\" is out of range");
    return static_cast<std::int32_t>(value.get<std::int64_t>());
}

PrefValue decodeValue(const json& entry) {
    // Exactly one member is required, since with two tags the entry's type would be ambiguous; it
    // also makes begin() below valid.
    if (!entry.is_object() || entry.size() != 1) {
        throw FormatError("expected an object with one of \"int\", \"float\", \"text\", \"bytes\"");
    }
    const auto only = entry.begin();
    const std::string& tag = only.key();
    const json& value = only.value();
    if (tag == "int") return decodeInt(value);
    if (tag == "float") return decodeFloat(value);
    if (tag == "text" || tag == "bytes") {
        if (!value.is_string()) throw FormatError("\"" + tag + "\" is not a string");
        const auto& text = value.get_ref<const std::string&>();
        return tag == "text" ? text : fromHex(text);
    }
    throw FormatError("unknown type \"" + tag + "\"");
}

PrefEntries decodeDocument(const json& doc) {
    if (!doc.is_object()) throw FormatError("the document is not a JSON object");
    const auto version = doc.find("version");
    if (version == doc.end()) throw FormatError("no \"version\"");
    if (!version->is_number_integer() || version->get<std::int64_t>() != kVersion) {
        throw FormatError("unsupported version " + version->dump());
    }
    const auto entries = doc.find("entries");
    if (entries == doc.end()) throw FormatError("no \"entries\"");
    if (!entries->is_object()) throw FormatError("\"entries\" is not an object");

    PrefEntries result;
    for (const auto& [key, entry] : entries->items()) {
        // Adds the key to the reason, so that the final message names the entry that failed.
        try {
            result.emplace(key, decodeValue(entry));
        } catch (const FormatError& e) {
            throw FormatError("entry \"" + key + "\": " + e.what());
        }
    }
    return result;
}

}  // namespace

std::string encodePrefs(const PrefEntries& entries, PrefLayout layout) {
    json encoded = json::object();
    for (const auto& [key, value] : entries) {
        assert(isUtf8(key) && "preference keys are UTF-8 text");
        encoded[key] = encodeValue(value);
    }
    json doc = json::object();
    // The JSON object sorts its keys, so "entries" is printed before "version" whatever the order
    // of these lines. Decoding finds both by name.
    doc["version"] = kVersion;
    doc["entries"] = std::move(encoded);
    // Texts are UTF-8 or hex by now; `replace` only keeps a broken key from throwing mid-save.
    const int indent = layout == PrefLayout::Indented ? 2 : -1;
    return doc.dump(indent, ' ', false, json::error_handler_t::replace) + '\n';
}

DecodedPrefs decodePrefs(std::string_view text) {
    try {
        return {decodeDocument(json::parse(text)), {}};
    } catch (const FormatError& e) {
        return {std::nullopt, e.what()};
    } catch (const json::exception& e) {  // not JSON at all
        return {std::nullopt, e.what()};
    }
}

}  // namespace rf
