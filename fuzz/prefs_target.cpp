// The preference file reader on arbitrary bytes. A document it accepts must write back to a text
// that reads back to the same text again: what the game saves is what it loads next time.

#include <cstdlib>
#include <iostream>
#include <string>

#include "engine/prefs/memory_pref_store.hpp"
#include "engine/prefs/pref_file_format.hpp"
#include "fuzz/fuzz_target.hpp"

namespace {

[[noreturn]] void broken(const std::string& what) {
    std::cerr << "preference file: " << what << '\n';
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const rf::DecodedPrefs decoded = rf::decodePrefs(rf::fuzz::asText(data, size));
    if (!decoded.entries) {
        if (decoded.error.empty()) broken("rejected a file without saying why");
        return 0;
    }
    const std::string written = rf::encodePrefs(*decoded.entries);
    const rf::DecodedPrefs reread = rf::decodePrefs(written);
    if (!reread.entries) broken("cannot read back what it wrote (" + reread.error + "): " + written);
    if (rf::encodePrefs(*reread.entries) != written) broken("changed on the way back: " + written);

    // The store the game reads them through.
    const rf::MemoryPrefStore store(*decoded.entries);
    for (const auto& [key, value] : *decoded.entries) {
        if (!store.hasKey(key)) broken("lost a key");
    }
    return 0;
}
