#pragma once
// The one entry point every fuzz target defines. libFuzzer calls it with each input; the replay
// program (replay_main.cpp) calls it with the inputs kept in fuzz/regressions/. An input that
// crashes, trips a sanitizer or lets an unexpected exception escape is a bug; an input the reader
// rejects with its own error is the right answer.

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace rf::fuzz {

[[nodiscard]] inline std::string_view asText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace rf::fuzz
