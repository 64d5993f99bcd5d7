/*
 * Checks that a font atlas read from a file equals one baked from the font, and what happens when
 * the file cannot be used. The fixture bakes the default font once for the suite and saves that
 * bake to a fresh file before each test, so a test may spoil its file freely. Tests then read the
 * file back through load, which bakes from the font when the file does not fit, or through
 * loadBaked, which has no font to fall back on and throws. Results are compared with the shared
 * bake, which must therefore stay unchanged.
 */
#include "engine/render/font_atlas.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.hpp"

namespace rf {
namespace {

namespace fs = std::filesystem;

using Bytes = std::vector<char>;

// A file that cannot be opened gives an empty vector rather than an error, so a comparison with a
// real atlas then fails.
Bytes readBytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The stream is a temporary, so the file is flushed and closed by the end of the statement and can
// be read straight after.
void writeBytes(const fs::path& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Every measure bit for bit, and every texel.
void expectSameAtlas(const FontAtlas& a, const FontAtlas& b) {
    // The ASSERTs here leave only this helper, not the test that called it, so a caller's loop
    // goes on to its next case.
    ASSERT_EQ(a.width(), b.width());
    ASSERT_EQ(a.height(), b.height());
    EXPECT_TRUE(a.pixels() == b.pixels()) << "the texels differ";
    EXPECT_EQ(a.ascent(), b.ascent());
    EXPECT_EQ(a.descent(), b.descent());
    EXPECT_EQ(a.lineHeight(), b.lineHeight());
    auto fields = [](const GlyphMetrics& g) {
        return std::vector<float>{g.left, g.bottom, g.right, g.top,     g.u0,
                                  g.v0,   g.u1,     g.v1,    g.advance, g.present ? 1.0f : 0.0f};
    };
    // Goes past the last letter the file holds, 0x17F, so 128 codes without a record must also
    // give the same metrics from both atlases.
    for (char32_t c = 0; c < 0x200; ++c) {
        EXPECT_EQ(fields(a.glyph(c)), fields(b.glyph(c))) << "letter " << unsigned(c);
    }
    // Printable ASCII on both sides is 95 × 95 = 9025 pairs; ASSERT stops at the first mismatch
    // instead of printing thousands.
    for (char32_t left = 0x20; left < 0x7F; ++left) {
        for (char32_t right = 0x20; right < 0x7F; ++right) {
            ASSERT_EQ(a.kerning(left, right), b.kerning(left, right))
                << "kerning " << unsigned(left) << ", " << unsigned(right);
        }
    }
}

class FontAtlasFileTest : public testing::Test {
protected:
    // Baked once and shared, since the tests only read it or save it.
    static void SetUpTestSuite() { baked_.emplace(FontAtlas::bake(FontAtlas::defaultFontPath())); }
    static void TearDownTestSuite() { baked_.reset(); }

    void SetUp() override {
        // Every test's own file, so that parallel runs do not share one.
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        file_ = fs::path(testing::TempDir()) / (std::string("ringfence_atlas_") + test->name() + ".atlas");
        baked_->save(file_);
    }
    // Removing a file that a test has already deleted is no error: fs::remove just returns false.
    void TearDown() override { fs::remove(file_); }

    static inline std::optional<FontAtlas> baked_;
    fs::path file_;
};

TEST_F(FontAtlasFileTest, TheBuildsAtlasIsTheFontBakedAtStartUp) {
    // Checked first because a missing atlas would read as empty and be reported only as a
    // different bake.
    ASSERT_TRUE(fs::exists(FontAtlas::bakedAtlasPath())) << FontAtlas::bakedAtlasPath();
    EXPECT_TRUE(readBytes(FontAtlas::bakedAtlasPath()) == readBytes(file_))
        << "the build's atlas is not today's bake";
    expectSameAtlas(FontAtlas::load(FontAtlas::defaultFontPath(), file_), *baked_);
}

TEST_F(FontAtlasFileTest, ALoadTakesTheLettersFromTheFile) {
    Bytes bytes = readBytes(file_);
    bytes.back() = static_cast<char>(bytes.back() ^ 0x5A);  // the last texel, which no letter covers
    writeBytes(file_, bytes);
    const FontAtlas loaded = FontAtlas::load(FontAtlas::defaultFontPath(), file_);
    // The changed texel shows that the file was used: had load baked the font instead, the last
    // texel would equal the bake's. XOR with a nonzero value changes the byte whatever it was.
    EXPECT_EQ(loaded.pixels().back(), baked_->pixels().back() ^ 0x5A);
}

// A file that is not this font's bake is passed over: the letters are baked, and a damaged one is
// named in a warning while one of another font or bake is not a fault.
TEST_F(FontAtlasFileTest, AFileThatDoesNotFitIsBakedOverWithAWarningWhenDamaged) {
    struct Case {
        const char* what;
        std::function<void(Bytes&)> spoil;
        bool warns;
    };
    // The letter offset counts 48 bytes before the records, 37 bytes a letter (a flag byte and
    // nine floats) and 65 for 'A'. Skipping the flag and four floats reaches u0, and + 3 its high
    // byte in little-endian order. With 0x40 there the float is at least 2.0, past the atlas's
    // edge at 1.
    const std::vector<Case> cases{
        {"missing", [](Bytes&) {}, false},
        {"empty", [](Bytes& b) { b.clear(); }, false},
        {"of another bake", [](Bytes& b) { b[8] = static_cast<char>(b[8] + 1); }, false},
        {"of another font", [](Bytes& b) { b[28] = static_cast<char>(b[28] ^ 1); }, false},
        {"cut short", [](Bytes& b) { b.resize(b.size() - 1000); }, true},
        {"too long", [](Bytes& b) { b.push_back(0); }, true},
        {"a letter off the atlas", [](Bytes& b) { b[48 + 65 * 37 + 1 + 4 * 4 + 3] = 0x40; },
         true},  // 'A' u0 = 2.0
    };
    const Bytes good = readBytes(file_);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case spoils a new copy of the good bytes and writes it out whole, so damage does
        // not add up from case to case.
        Bytes bytes = good;
        c.spoil(bytes);
        if (std::string(c.what) == "missing") {
            fs::remove(file_);
        } else {
            writeBytes(file_, bytes);
        }
        int warnings = 0;
        std::string named;
        {
            // The inner block limits the capture to the load, and only warnings are counted, so
            // messages of other levels do not matter.
            log::Capture capture([&](log::Level level, std::string_view message) {
                if (level != log::Level::Warn) return;
                ++warnings;
                named = message;
            });
            expectSameAtlas(FontAtlas::load(FontAtlas::defaultFontPath(), file_), *baked_);
        }
        EXPECT_EQ(warnings, c.warns ? 1 : 0);
        if (c.warns) {
            EXPECT_NE(named.find(file_.string()), std::string::npos) << named;
        }
    }
}

// The page ships the atlas without the font: its letters, line metrics and kerning all come from
// the file, as they would have from the font.
TEST_F(FontAtlasFileTest, TheFileAloneGivesTheFontsLettersAndKerning) {
    const FontAtlas alone = FontAtlas::loadBaked(file_);
    expectSameAtlas(alone, *baked_);
    // The comparison above would also pass if both atlases had no kerning at all; a pair known to
    // kern rules that out.
    EXPECT_LT(alone.kerning(U'A', U'V'), 0.0f) << "DejaVu Sans Bold kerns A and V";
    EXPECT_EQ(alone.kerning(U'A', 0x4E2D), 0.0f) << "a letter beyond the atlas";
}

TEST_F(FontAtlasFileTest, AFileAloneThatIsMissingOrDamagedIsAnErrorNamingIt) {
    const Bytes good = readBytes(file_);
    // Unlike load, loadBaked must refuse another bake's file too. An empty function marks the case
    // where the file is deleted.
    const std::vector<std::pair<const char*, std::function<void(Bytes&)>>> spoils{
        {"missing", nullptr},
        {"cut short", [](Bytes& b) { b.resize(b.size() - 10); }},
        {"of another bake", [](Bytes& b) { b[8] = static_cast<char>(b[8] + 1); }},
        {"kerning out of order",
         [](Bytes& b) {
             // Past 48 bytes, 384 letter records of 37 bytes and 4 more bytes, the pairs start at
             // 14260. Swapping the first two 12-byte entries keeps the size right and breaks only
             // their order.
             const std::size_t pairs = 48 + (0x17F + 1) * 37 + 4;
             std::swap_ranges(b.begin() + pairs, b.begin() + pairs + 12, b.begin() + pairs + 12);
         }},
    };
    for (const auto& [what, spoil] : spoils) {
        SCOPED_TRACE(what);
        Bytes bytes = good;
        if (spoil) {
            spoil(bytes);
            writeBytes(file_, bytes);
        } else {
            fs::remove(file_);
        }
        try {
            (void)FontAtlas::loadBaked(file_);
            // ADD_FAILURE does not return, so the remaining cases still run.
            ADD_FAILURE() << "expected an error";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(file_.string()), std::string::npos) << e.what();
        }
    }
}

TEST_F(FontAtlasFileTest, AnotherFontIsBakedRatherThanGivenTheDefaultFontsLetters) {
    const fs::path regular = FontAtlas::defaultFontPath().parent_path() / "DejaVuSans.ttf";
    ASSERT_TRUE(fs::exists(regular)) << regular;
    const FontAtlas other = FontAtlas::load(regular, file_);
    expectSameAtlas(other, FontAtlas::bake(regular));
    // Guards the check above: if both fonts baked to the same texels, it could not tell whose
    // letters were loaded.
    EXPECT_FALSE(other.pixels() == baked_->pixels());
}

TEST_F(FontAtlasFileTest, AnAtlasThatCannotBeWrittenNamesTheFile) {
    const fs::path nowhere = fs::path(testing::TempDir()) / "no_such_folder" / "x.atlas";
    try {
        baked_->save(nowhere);
        FAIL() << "expected an error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("no_such_folder"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace rf
