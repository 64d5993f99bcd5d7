/*
 * Runs the static TypedPrefs calls against a recording store that the fixture makes current, so a
 * test can plant entries and inspect what was written. Entries go in through the store itself, to
 * choose their type, or through the typed setters, to see the form these write. Reads use a
 * default that differs from the right answer wherever falling back would be a mistake. The stored
 * forms fixed here are integers 1 and 0 for bools and decimal text for longs.
 */
#include "game/flow/typed_prefs.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "engine/prefs/current_prefs.hpp"
#include "tests/game/flow/recording_pref_store.hpp"

namespace rf::game {
namespace {

class TypedPrefsTest : public ::testing::Test {
protected:
    // Declared before the scope that refers to it, so the store is destroyed after it.
    rf::testing::RecordingPrefStore store;
    prefs::ScopedPrefStore scoped{store};
};

TEST_F(TypedPrefsTest, MissingKeyGivesTheDefaultWithoutReadingTheEntry) {
    const std::pair<const char*, std::function<bool()>> reads[] = {
        {"GetBool", [] { return TypedPrefs::GetBool("k", true); }},
        {"GetInt", [] { return TypedPrefs::GetInt("k", -4) == -4; }},
        {"GetFloat", [] { return TypedPrefs::GetFloat("k", 2.5f) == 2.5f; }},
        {"GetString", [] { return TypedPrefs::GetString("k", "dflt") == "dflt"; }},
        {"GetLong", [] { return TypedPrefs::GetLong("k", -5'000'000'000) == -5'000'000'000; }},
    };
    for (const auto& [name, read] : reads) {
        SCOPED_TRACE(name);
        // The comparison below is with the whole record, so calls of the previous read must go
        // first; one lookup beyond hasKey then fails the test.
        store.clearCalls();
        EXPECT_TRUE(read());
        EXPECT_EQ(store.calls(), std::vector<std::string>{"hasKey k"});
    }
}

TEST_F(TypedPrefsTest, EntryOfAnotherTypeGivesTheDefault) {
    // The entries all hold some form of 1, so a GetInt that converted between types would give 1
    // instead of 9. GetLong is not tried on "text", because text is how longs are stored.
    store.setInt("int", 1);
    store.setFloat("float", 1.0f);
    store.setString("text", "1");
    EXPECT_EQ(TypedPrefs::GetInt("float", 9), 9);
    EXPECT_EQ(TypedPrefs::GetInt("text", 9), 9);
    EXPECT_EQ(TypedPrefs::GetBool("float", false), false);
    EXPECT_EQ(TypedPrefs::GetBool("text", false), false);
    EXPECT_EQ(TypedPrefs::GetFloat("int", 9.5f), 9.5f);
    EXPECT_EQ(TypedPrefs::GetString("int", "d"), "d");
    EXPECT_EQ(TypedPrefs::GetLong("int", 9), 9);
    EXPECT_EQ(TypedPrefs::GetLong("float", 9), 9);
}

TEST_F(TypedPrefsTest, OnlyTheStoredIntegerOneReadsAsTrue) {
    // An integer other than 1 is a definite false, not a mismatch: stored 2 is read with the
    // default true and must still give false.
    const std::pair<std::int32_t, bool> cases[] = {{1, true}, {0, false}, {2, false}, {-1, false}};
    for (const auto& [stored, expected] : cases) {
        SCOPED_TRACE(stored);
        store.setInt("flag", stored);
        // The default is the opposite answer, so returning it by mistake shows.
        EXPECT_EQ(TypedPrefs::GetBool("flag", !expected), expected);
    }
}

TEST_F(TypedPrefsTest, BoolsAreStoredAsOneAndZero) {
    TypedPrefs::SetBool("on", true);
    TypedPrefs::SetBool("off", false);
    // The default -1 keeps a missing or mistyped entry from passing as 0.
    EXPECT_EQ(TypedPrefs::GetInt("on", -1), 1);
    EXPECT_EQ(TypedPrefs::GetInt("off", -1), 0);
}

TEST_F(TypedPrefsTest, LongsAreStoredAsDecimalText) {
    using Limits = std::numeric_limits<std::int64_t>;
    for (const std::int64_t value :
         {std::int64_t{0}, std::int64_t{-1}, std::int64_t{5'000'000'000}, Limits::min(), Limits::max()}) {
        SCOPED_TRACE(value);
        TypedPrefs::SetLong("long", value);
        EXPECT_EQ(TypedPrefs::GetString("long", ""), std::to_string(value));
        EXPECT_FALSE(store.getInt("long"));
        EXPECT_EQ(TypedPrefs::GetLong("long", 7), value);
    }
}

TEST_F(TypedPrefsTest, GetLongReadsOnlyPlainDecimalText) {
    constexpr std::int64_t kDefault = 123;
    // Text is taken whole or not at all: "12x" gives 123, the default, and not 12. A number one
    // past either 64-bit limit also gives the default instead of being clamped.
    const std::pair<const char*, std::int64_t> cases[] = {
        {"42", 42},
        {"-7", -7},
        {"007", 7},
        {"9223372036854775807", std::numeric_limits<std::int64_t>::max()},
        {"-9223372036854775808", std::numeric_limits<std::int64_t>::min()},
        {"", kDefault},
        {"abc", kDefault},
        {"12x", kDefault},
        {"1.5", kDefault},
        {"1e3", kDefault},
        {"0x10", kDefault},
        {"-", kDefault},
        {"+5", kDefault},
        {" 5", kDefault},
        {"5 ", kDefault},
        {"9223372036854775808", kDefault},
        {"-9223372036854775809", kDefault},
        {"99999999999999999999", kDefault},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(std::string("\"") + text + "\"");
        TypedPrefs::SetString("long", text);
        EXPECT_EQ(TypedPrefs::GetLong("long", kDefault), expected);
    }
}

TEST_F(TypedPrefsTest, DeleteKeyRemovesTheEntry) {
    TypedPrefs::SetFloat("volume", 0.5f);
    EXPECT_EQ(TypedPrefs::GetFloat("volume", 1.0f), 0.5f);
    TypedPrefs::DeleteKey("volume");
    EXPECT_FALSE(TypedPrefs::HasKey("volume"));
    EXPECT_EQ(TypedPrefs::GetFloat("volume", 1.0f), 1.0f);
}

}  // namespace
}  // namespace rf::game
