/*
 * Text laid out into glyph quads, together with the font loading and UTF-8 decoding behind it. The
 * layout tests share one baked atlas and go through lay(), which returns the bounds of the text
 * and leaves its quads in glyphs until the next call. Bounds are in the box's units, with y
 * growing upwards. The font and UTF-8 tests need neither the atlas nor the fixture.
 */
#include "engine/render/text_layout.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <stdexcept>

#include "engine/render/font_atlas.hpp"

namespace rf {
namespace {

class TextLayoutTest : public testing::Test {
protected:
    // Baking the atlas takes a moment: once for the suite.
    static void SetUpTestSuite() { font_.emplace(FontAtlas::load(FontAtlas::defaultFontPath())); }
    // Releases the atlas when the suite ends, not as late as the destruction of statics at exit.
    static void TearDownTestSuite() { font_.reset(); }

    // Clears the quads of the call before, so that counts and positions belong to this text alone.
    LocalRect lay(std::string_view text, TextStyle style, LocalRect box) {
        glyphs.clear();
        return layoutText(*font_, text, style, box, glyphs);
    }

    // Optional because the atlas is not loaded until the suite is set up. lay() dereferences it
    // unchecked, so it has to hold a value before a test runs.
    static inline std::optional<FontAtlas> font_;
    std::vector<PlacedGlyph> glyphs;
};

TEST_F(TextLayoutTest, LinesAlignToTheirSideOfTheBoxAndTheBlockToItsMiddle) {
    const LocalRect box{{-300, -100}, {300, 100}};
    const LocalRect left = lay("LEVEL 1", {48, HorizontalAlignment::Left, VerticalAlignment::Middle}, box);
    EXPECT_FLOAT_EQ(left.min.x, box.min.x);
    const LocalRect right = lay("LEVEL 1", {48, HorizontalAlignment::Right, VerticalAlignment::Middle}, box);
    EXPECT_FLOAT_EQ(right.max.x, box.max.x);
    // Alignment may move a line but not stretch it.
    EXPECT_NEAR(right.size().x, left.size().x, 1e-3f);
    const LocalRect centred = lay("LEVEL 1", {48, HorizontalAlignment::Center, VerticalAlignment::Middle}, box);
    EXPECT_NEAR(centred.centre().x, 0.0f, 1e-3f);
    EXPECT_NEAR(centred.centre().y, 0.0f, 1e-3f);
    // LEVEL 1 is seven characters with one blank. The quads are those of the centred layout, the
    // last one made.
    EXPECT_EQ(glyphs.size(), 6u) << "the blank gets no quad";
    for (const PlacedGlyph& g : glyphs) {
        EXPECT_LT(g.left, g.right);
        EXPECT_LT(g.bottom, g.top);
        EXPECT_GT(g.v0, g.v1) << "the atlas is stored top row first: a glyph's bottom has the larger row";
    }
    const LocalRect top = lay("A", {48, HorizontalAlignment::Center, VerticalAlignment::Top}, box);
    EXPECT_FLOAT_EQ(top.max.y, box.max.y);
    const LocalRect bottom = lay("A", {48, HorizontalAlignment::Center, VerticalAlignment::Bottom}, box);
    EXPECT_FLOAT_EQ(bottom.min.y, box.min.y);
}

TEST_F(TextLayoutTest, LongLinesBreakAtSpacesToFitAndNewlinesAlwaysBreak) {
    const LocalRect narrow{{0, 0}, {260, 400}};
    const TextStyle style{40, HorizontalAlignment::Left, VerticalAlignment::Top};
    const LocalRect bounds = lay("TAP TO PLAY THE NEXT LEVEL", style, narrow);
    EXPECT_LE(bounds.max.x, narrow.max.x + 1e-3f);
    std::set<long> baselines;
    // Grouping the bottoms in steps of 10 evens out small differences within a line: 352 and 349
    // both give 35, while 304, on a lower line, gives 30.
    for (const PlacedGlyph& g : glyphs) baselines.insert(std::lround(g.bottom / 10.0f));
    EXPECT_GE(baselines.size(), 2u);

    TextStyle noWrap = style;
    noWrap.wrap = false;
    // Shows that the text really is too wide for the box, so the fit above comes from wrapping.
    EXPECT_GT(lay("TAP TO PLAY THE NEXT LEVEL", noWrap, narrow).max.x, narrow.max.x);
    const LocalRect twoLines = lay("A\nB", noWrap, narrow);
    // Two lines take one span from ascent to descent plus one step between baselines. The font's
    // measures are fractions of its size, hence the 40.
    EXPECT_NEAR(twoLines.size().y, (font_->ascent() - font_->descent() + font_->lineHeight()) * 40.0f, 1e-2f);
}

TEST(FontAtlasTest, AMissingFontNamesTheFileAndThePackage) {
    try {
        (void)FontAtlas::load("/nonexistent/NoSuchFont.ttf");
        FAIL() << "expected an error";
    } catch (const std::runtime_error& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("/nonexistent/NoSuchFont.ttf"), std::string::npos) << message;
        EXPECT_NE(message.find("fonts-dejavu-core"), std::string::npos) << message;
    }
}

TEST(Utf8Test, DecodesMultiByteLettersAndReplacesBrokenBytes) {
    // The second letter takes two bytes and the third takes three, so six bytes decode to three
    // letters.
    EXPECT_EQ(decodeUtf8("a\xC3\xA9\xE2\x82\xAC"), U"a\u00E9\u20AC");
    // FF cannot occur in UTF-8; it is replaced alone and decoding goes on with the x.
    EXPECT_EQ(decodeUtf8("\xFFx"), U"\uFFFDx");
    // E2 announces three bytes but only two are there. Each is replaced separately, and nothing
    // past the end may be read.
    EXPECT_EQ(decodeUtf8("\xE2\x82"), U"\uFFFD\uFFFD") << "a letter cut short at the end";
}

}  // namespace
}  // namespace rf
