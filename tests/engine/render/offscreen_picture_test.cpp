// Real pictures from the renderer on SDL's offscreen driver and Mesa's software OpenGL.
#include <stb_image.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>

#include "engine/camera/camera.hpp"
#include "engine/core/engine.hpp"
#include "engine/input/pointer_input.hpp"
#include "engine/model/model.hpp"
#include "engine/platform/offscreen_renderer.hpp"
#include "engine/ui/ui_canvas.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_rect.hpp"
#include "engine/ui/ui_system.hpp"
#include "engine/ui/ui_text.hpp"

namespace rf {
namespace {

// The odd height makes halving the scene round, and gives the picture a middle row that is its own
// mirror.
constexpr int kWidth = 270;
constexpr int kHeight = 585;
constexpr Color kPanel{0.95f, 0.45f, 0.15f, 1.0f};

// Adds up the channel distances, from 0 for equal colours to 765 for black against white. Alpha is
// left out, so tests that care about it check it separately.
int difference(Color32 a, Color32 b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

// Opens a renderer and builds the same small scene for every test: a floor of cubes, three solids,
// a camera and a panel with a label. Tests change the scene or the renderer, capture again and
// compare pixels or frame statistics. The subsystems are made from the engine and so are declared
// after it; the renderer comes last and is destroyed first. The rect pointers refer to components
// of the scene and own nothing.
class OffscreenPictureTest : public testing::Test {
protected:
    void SetUp() override {
        // No display in CI: the offscreen driver must be chosen before SDL starts.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        std::string whyNot;
        offscreen = OffscreenRenderer::open(&whyNot);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test uses the empty
        // optional.
        ASSERT_TRUE(offscreen.has_value()) << whyNot;
        buildScene();
    }

    Model& model(const std::string& name, Vec3 at, ModelShape shape, Color colour, float size = 1.0f) {
        SceneObject& o = engine.scene().createObject(name);
        o.transform().setLocalPosition(at);
        ModelPart p;
        p.shape = shape;
        p.colour = colour;
        p.size = {size, size, size};
        // For a sphere, size and radius multiply in geometryOf: a size of 1.6 sets the radius to
        // 0.8 and the scale to 1.28.
        p.radius = size * 0.5f;
        auto& m = o.addComponent<Model>();
        m.parts.push_back(p);
        return m;
    }

    void buildScene() {
        // Seven by six cubes, 2 wide and 2 apart, form a closed floor with its top at y = 0. These
        // 42 and the three solids below make the 45 parts the statistics test expects.
        for (int x = -3; x <= 3; ++x) {
            for (int z = 0; z < 6; ++z) {
                model("Cube", {2.0f * x, -1, 2.0f * z}, ModelShape::BevelledCube, {0.45f, 0.8f, 0.35f, 1}, 2.0f)
                    .parts[0]
                    .bevel = 0.2f;
            }
        }
        model("Ball", {-2, 1, 4}, ModelShape::Sphere, {0.9f, 0.2f, 0.3f, 1}, 1.6f);
        model("Cone", {2, 1, 5}, ModelShape::Cone, {1.0f, 0.8f, 0.2f, 1}, 1.6f);
        model("Ring", {0, 1, 8}, ModelShape::Torus, {0.4f, 0.5f, 1.0f, 1}, 1.0f);
        SceneObject& eye = engine.scene().createObject("Eye");
        // The eye looks along +z and 18 degrees down, so a box at {0, 5, -7} stands two units
        // before it.
        eye.transform().setLocalPosition({0, 5, -9});
        eye.transform().setLocalEulerAngles({18, 0, 0});
        eye.addComponent<Camera>().fieldOfView = 60.0f;

        SceneObject& canvas = engine.scene().createObject("Canvas");
        canvas.addComponent<UiCanvas>();
        SceneObject& panel = engine.scene().createObject("Panel", &canvas);
        panelRect = &panel.addComponent<UiRect>();
        panelRect->setSizeDelta({800, 400});
        panelRect->setAnchoredPosition({0, -700});
        auto& image = panel.addComponent<UiImage>();
        image.color = kPanel;
        image.cornerRadius = 60;
        SceneObject& label = engine.scene().createObject("Label", &panel);
        textRect = &label.addComponent<UiRect>();
        textRect->setSizeDelta({500, 160});
        auto& text = label.addComponent<UiText>();
        text.setText("HELLO");
        text.setFontSize(120);
        text.setColor({1, 1, 1, 1});
        engine.frame(1.0 / 60.0);
    }

    Image capture() { return offscreen->capture(engine, kWidth, kHeight); }

    Engine engine;
    PointerInput& input = engine.addSubsystem<PointerInput>();
    UiSystem& ui = engine.addSubsystem<UiSystem>(input);
    UiRect* panelRect = nullptr;
    UiRect* textRect = nullptr;
    std::optional<OffscreenRenderer> offscreen;
};

TEST_F(OffscreenPictureTest, ASmallSceneIsARealPictureWithSkyModelsPanelAndText) {
    const Image image = capture();
    ASSERT_EQ(image.width, kWidth);
    ASSERT_EQ(image.height, kHeight);

    // Sky along the whole top row: light and blue.
    for (int x = 0; x < kWidth; ++x) {
        // Row 0 of an Image is the bottom one, so the top row is kHeight - 1.
        const Color32 p = image.pixel(x, kHeight - 1);
        ASSERT_GT(p.b, 200) << "x " << x;
        ASSERT_GT(p.b, p.r + 20) << "x " << x;
        ASSERT_EQ(p.a, 255);
    }
    std::set<std::uint32_t> colours;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const Color32 p = image.pixel(x, y);
            // Packs the three channels into one number, so (1, 2, 3) becomes 0x010203, and the set
            // counts distinct colours.
            colours.insert(static_cast<std::uint32_t>(p.r) << 16 | static_cast<std::uint32_t>(p.g) << 8 | p.b);
        }
    }
    EXPECT_GT(colours.size(), 400u) << "shading, shadows and fog give many colours";

    // Inside the text's rect some pixels are letters; the rest of the panel is plain panel.
    const Color32 panel = Color32::from(kPanel);
    const ScreenRect textArea = textRect->screenRect();
    const ScreenRect panelArea = panelRect->screenRect();
    int letters = 0, plainOutside = 0, outside = 0;
    // The 20-pixel margin keeps clear of the panel's border, where its rounded corners show the
    // scene.
    for (int y = static_cast<int>(panelArea.min.y) + 20; y < static_cast<int>(panelArea.max.y) - 20; ++y) {
        for (int x = static_cast<int>(panelArea.min.x) + 20; x < static_cast<int>(panelArea.max.x) - 20; ++x) {
            const bool inText = textArea.contains({static_cast<float>(x), static_cast<float>(y)});
            // White is about 370 away from the panel's orange, so a letter's soft edge counts once
            // it is roughly a sixth white.
            const bool differs = difference(image.pixel(x, y), panel) > 60;
            if (inText) letters += differs ? 1 : 0;
            if (!inText) {
                ++outside;
                plainOutside += differs ? 0 : 1;
            }
        }
    }
    EXPECT_GT(letters, 300) << "the text is drawn inside its rect";
    // Allows a twentieth of the pixels to stray. With no pixels counted this would read 0 > 0 and
    // fail, so an empty panel cannot pass.
    EXPECT_GT(plainOutside, outside * 95 / 100) << "and nowhere else on the panel";
}

TEST_F(OffscreenPictureTest, IdenticalPartsShareOneDrawAndHiddenOnesAreNotDrawn) {
    (void)capture();
    // These are the figures of the latest capture, so they are copied before the next one replaces
    // them.
    const FrameStats before = offscreen->renderer().lastFrameStats();
    // Four mesh kinds: the cubes instanced, the ball, cone and ring (one of each) merged into one
    // stream; each drawn in the shadow pass and the colour pass; then the sky and the UI (no
    // particles, trails or world texts here, so no draw for them).
    EXPECT_EQ(before.meshKinds, 4u);
    // Two streams, the cubes and the merged solids, times two passes, plus sky and UI: six.
    EXPECT_EQ(before.drawCalls, 2 * 2 + 2);
    EXPECT_EQ(before.modelParts, 45u);

    // Same shape, size and bevel as the floor cubes, hence the same mesh key: the new parts must
    // join the existing instanced draw. They run from x = -6 to 5.88.
    for (int i = 0; i < 100; ++i) {
        model("More", {-6.0f + 0.12f * i, 3, 14}, ModelShape::BevelledCube, {0.45f, 0.8f, 0.35f, 1}, 2.0f)
            .parts[0]
            .bevel = 0.2f;
    }
    Model& blocker = model("Blocker", {0, 5, -7}, ModelShape::Box, {1, 0, 0, 1}, 1.5f);
    blocker.object().setActive(false);
    const Image image = capture();
    const FrameStats after = offscreen->renderer().lastFrameStats();
    EXPECT_EQ(after.drawCalls, before.drawCalls);
    // 100 more and not 101: the inactive blocker is not counted.
    EXPECT_EQ(after.modelParts, before.modelParts + 100);
    // The hidden red box sits right before the eye: not one pure red pixel.
    int red = 0;
    for (int y = 0; y < kHeight; ++y) {
        // The limit of 40 admits only near-pure red; the ball's own colour, unshaded, is about 153
        // away.
        for (int x = 0; x < kWidth; ++x) red += difference(image.pixel(x, y), {255, 0, 0, 255}) < 40 ? 1 : 0;
    }
    EXPECT_EQ(red, 0);
}

TEST_F(OffscreenPictureTest, SeeThroughPartsBlendOverWhatIsBehindThem) {
    // Taken before the plate exists, as the brightness to compare with.
    const Color32 clear = capture().pixel(kWidth / 2, kHeight / 2);
    // A dark, see-through plate right before the eye, like the farmer's blob shadow.
    model("Shade", {0, 5, -7}, ModelShape::Box, {0, 0, 0, 0.4f}, 1.5f);
    // The middle of the view falls on the plate: its near side is 1.25 units ahead, where a ray 18
    // degrees down has dropped about 0.41, within the plate's half height of 0.75.
    const Color32 shaded = capture().pixel(kWidth / 2, kHeight / 2);
    EXPECT_EQ(shaded.a, 255) << "captured pictures stay opaque";
    // An opaque black plate would give a difference near 0. Blended at 0.4, black leaves about six
    // tenths of what is behind, so the result must lie between black and the clear pixel.
    EXPECT_GT(difference(shaded, {0, 0, 0, 255}), 40) << "drawn as if opaque";
    EXPECT_LT(shaded.r + shaded.g + shaded.b, clear.r + clear.g + clear.b) << "not darkened at all";
}

// Below full resolution only the scene is drawn smaller: the UI over it is the same to the pixel.
TEST_F(OffscreenPictureTest, AScaledDownSceneLeavesTheUiSharp) {
    const Image full = capture();
    offscreen->renderer().setSceneScale(0.5f);
    const Image half = capture();
    // Read before the scale is set back, so the figures belong to the half-size capture.
    const FrameStats stats = offscreen->renderer().lastFrameStats();
    offscreen->renderer().setSceneScale(1.0f);
    EXPECT_EQ(stats.width, kWidth);
    // Halves round up: 270 gives 135 and 585 gives 293.
    EXPECT_EQ(stats.sceneWidth, (kWidth + 1) / 2);
    EXPECT_EQ(stats.sceneHeight, (kHeight + 1) / 2);
    ASSERT_EQ(half.width, kWidth);
    ASSERT_EQ(half.height, kHeight);

    const ScreenRect panel = panelRect->screenRect();
    // The margin leaves out the panel's edge, where the scene behind it may show and rightly
    // differ.
    auto inPanel = [&](int x, int y) {
        return x > panel.min.x + 20 && x < panel.max.x - 20 && y > panel.min.y + 20 && y < panel.max.y - 20;
    };
    // Only the panel's inside and the region more than 20 pixels above it are counted; the margin
    // and the pixels beside and below the panel belong to neither.
    int uiDiffers = 0, uiPixels = 0, sceneDiffers = 0, sceneFar = 0, scenePixels = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const int d = difference(full.pixel(x, y), half.pixel(x, y));
            if (inPanel(x, y)) {
                ++uiPixels;
                uiDiffers += d != 0 ? 1 : 0;
            } else if (y > panel.max.y + 20) {
                ++scenePixels;
                sceneDiffers += d != 0 ? 1 : 0;
                sceneFar += d > 120 ? 1 : 0;
            }
        }
    }
    // Without this, a panel off the picture would pass the next check with nothing compared.
    ASSERT_GT(uiPixels, 5000);
    EXPECT_EQ(uiDiffers, 0) << "the UI (its text too) changed with the scene's resolution";
    // At least one scene pixel in fifty must change, which shows that the scale took effect, while
    // fewer than one in twenty may change by more than 120, as at shifted outlines.
    EXPECT_GT(sceneDiffers, scenePixels / 50) << "the scene was not drawn at half the resolution";
    EXPECT_LT(sceneFar, scenePixels / 20) << "the scaled scene is not the same picture";
}

TEST_F(OffscreenPictureTest, APngHoldsThePictureTopRowFirst) {
    const Image image = capture();
    const auto path = std::filesystem::path(testing::TempDir()) / "ringfence_picture_test.png";
    writePng(image, path);
    int w = 0, h = 0, channels = 0;
    // Asking stb for 4 channels gives four bytes a pixel whatever the file holds, which the
    // indexing below relies on. The pixels are stb's allocation, so they are released with
    // stbi_image_free.
    std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> png(stbi_load(path.string().c_str(), &w, &h, &channels,
                                                                       4),
                                                             &stbi_image_free);
    ASSERT_NE(png, nullptr);
    ASSERT_EQ(w, kWidth);
    ASSERT_EQ(h, kHeight);
    for (const int row : {0, kHeight / 2, kHeight - 1}) {
        for (const int x : {0, kWidth / 3, kWidth - 1}) {
            const stbi_uc* p = png.get() + (static_cast<std::size_t>(row) * kWidth + x) * 4;
            // PNG rows run from the top and Image rows from the bottom: row 0 matches y = 584, row
            // 584 matches y = 0, and row 292 matches itself. The first and last rows therefore
            // catch a picture written upside down.
            EXPECT_EQ((Color32{p[0], p[1], p[2], p[3]}), image.pixel(x, kHeight - 1 - row)) << row << ", " << x;
        }
    }
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace rf
