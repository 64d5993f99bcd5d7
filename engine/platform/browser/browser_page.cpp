#include "engine/platform/browser/browser_page.hpp"

#include <emscripten.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <utility>

// The blocks below are JavaScript, which the C++ formatter would break.
// clang-format off
// The query parameter's value as text the caller frees, or null.
EM_JS(char*, rf_page_parameter, (const char* name), {
    const value = new URLSearchParams(window.location.search).get(UTF8ToString(name));
    if (value === null) return 0;
    const size = lengthBytesUTF8(value) + 1;
    const out = _malloc(size);
    stringToUTF8(value, out, size);
    return out;
});

// A probe element padded by the CSS insets measures them; the canvas is drawn at the device's pixel
// ratio, so CSS pixels times that ratio are canvas pixels.
EM_JS(double, rf_safe_inset, (int bottom), {
    const probe = document.getElementById("safe-area-probe");
    if (!probe) return 0;
    const style = getComputedStyle(probe);
    return parseFloat(bottom ? style.paddingBottom : style.paddingTop) * (window.devicePixelRatio || 1);
});

EM_JS(void, rf_first_frame_shown, (), {
    if (Module.ringfenceFirstFrame) Module.ringfenceFirstFrame();
});
// clang-format on

namespace rf::browser_page {
namespace {

std::map<std::string, std::function<std::string(const std::string&)>>& answers() {
    static std::map<std::string, std::function<std::string(const std::string&)>> table;
    return table;
}

// Text from JavaScript, allocated there with malloc.
std::optional<std::string> takeText(char* text) {
    if (text == nullptr) return std::nullopt;
    std::string value(text);
    std::free(text);
    return value;
}

}  // namespace

// The answer stays valid until the next question.
extern "C" EMSCRIPTEN_KEEPALIVE const char* rf_browser_page_ask(const char* name, const char* argument) {
    static std::string last;
    const auto found = answers().find(name);
    last = found == answers().end() ? std::string() : found->second(argument);
    return last.c_str();
}

std::optional<std::string> parameter(const std::string& name) { return takeText(rf_page_parameter(name.c_str())); }

SafeInsets safeInsets() {
    return SafeInsets{static_cast<float>(rf_safe_inset(0)), static_cast<float>(rf_safe_inset(1))};
}

void answer(const std::string& name, std::function<std::string(const std::string&)> reply) {
    answers()[name] = std::move(reply);
}

void firstFrameShown() { rf_first_frame_shown(); }

}  // namespace rf::browser_page
