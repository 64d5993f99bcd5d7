#include "game/levels/platform_paint.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/model/model.hpp"

namespace rf::test {
namespace {

using game::PlatformPaint;

constexpr int kColumns = 5;
constexpr int kRows = 4;
constexpr Color kLight{0.4f, 0.8f, 0.3f, 1.0f};
constexpr Color kDark{0.3f, 0.6f, 0.2f, 1.0f};

// A platform of 5 × 4 two-unit cubes (soil and turf, as the game's), its front piece at +z,
// painted with no shade variation and a mouth one cube wide.
class PlatformPaintTest : public ::testing::Test {
protected:
    SceneObject& makePlatform() {
        Scene::BuildBatch batch(engine.scene());
        SceneObject& platform = engine.scene().createObject("Platform");
        SceneObject& cubes = engine.scene().createObject("Cubes", &platform);
        for (int row = 0; row < kRows; ++row) {
            for (int column = 0; column < kColumns; ++column) {
                SceneObject& cube = engine.scene().createObject(name(row, column), &cubes);
                cube.transform().setLocalPosition({2.0f * column - 4.0f, 0.0f, 2.0f * row - 3.0f});
                auto& model = cube.addComponent<Model>();
                model.parts.resize(2);
                model.parts[0].name = "soil";
                model.parts[0].size = {2.0f, 2.0f, 2.0f};
                model.parts[1].name = "turf";
                model.parts[1].size = {1.98f, 0.36f, 1.98f};
                model.parts[1].offset = {0.0f, 0.83f, 0.0f};
            }
        }
        SceneObject& front = engine.scene().createObject("Front", &platform);
        front.transform().setLocalPosition({0.0f, 0.0f, 5.0f});
        auto& paint = platform.addComponent<PlatformPaint>();
        paint.goCubes = &cubes;
        paint.goFront = &front;
        paint.turfColour = kLight;
        paint.turfStripe = kDark;
        paint.shadeVariation = 0.0f;
        paint.mouthWidth = 1.0f;
        return platform;
    }

    // Rows from the far end (-z, across from the front), columns from -x, both from 0.
    static std::string name(int row, int column) {
        return "R" + std::to_string(row) + "C" + std::to_string(column);
    }

    static std::vector<ModelPart> kerbs(const SceneObject& platform, int row, int column) {
        const auto& parts =
            platform.findChild("Cubes")->findChild(name(row, column))->getComponent<Model>()->parts;
        std::vector<ModelPart> found;
        std::copy_if(parts.begin(), parts.end(), std::back_inserter(found),
                     [](const ModelPart& p) { return p.name == PlatformPaint::kKerbName; });
        return found;
    }

    static Color turf(const SceneObject& platform, int row, int column) {
        return platform.findChild("Cubes")->findChild(name(row, column))->getComponent<Model>()->parts[1].colour;
    }

    Engine engine;
};

TEST_F(PlatformPaintTest, StripesTheTurfAndKerbsTheOuterEdgesButTheMouth) {
    const SceneObject& platform = makePlatform();
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            EXPECT_EQ(turf(platform, row, column), row < 2 ? kLight : kDark) << row << ", " << column;
        }
    }

    // (row, column): where the kerbs run (their offsets' signs: -x, +x, the far end's -z).
    struct Case {
        int row;
        int column;
        std::vector<Vec3> sides;
    };
    const Case cases[] = {
        {0, 0, {{-1, 0, 0}, {0, 0, -1}}},  // a far corner
        {0, 1, {{0, 0, -1}}},
        {0, 2, {}},  // the mouth
        {0, 4, {{1, 0, 0}, {0, 0, -1}}},
        {2, 0, {{-1, 0, 0}}},
        {3, 4, {{1, 0, 0}}},  // the near end has the front piece: no kerb
        {2, 2, {}},
    };
    int total = 0;
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column)
            total += static_cast<int>(kerbs(platform, row, column).size());
    }
    EXPECT_EQ(total, 2 * kRows + (kColumns - 1));
    for (const Case& c : cases) {
        SCOPED_TRACE("cube " + name(c.row, c.column));
        const std::vector<ModelPart> found = kerbs(platform, c.row, c.column);
        ASSERT_EQ(found.size(), c.sides.size());
        for (std::size_t i = 0; i < found.size(); ++i) {
            const Vec3 at = found[i].offset;
            EXPECT_EQ(at.x > 0.5f ? 1.0f : at.x < -0.5f ? -1.0f : 0.0f, c.sides[i].x);
            EXPECT_EQ(at.z > 0.5f ? 1.0f : at.z < -0.5f ? -1.0f : 0.0f, c.sides[i].z);
            // On the turf's top, at the cube's very edge.
            EXPECT_FLOAT_EQ(at.y - found[i].size.y * 0.5f, 0.83f + 0.18f);
            EXPECT_FLOAT_EQ(std::max(std::abs(at.x), std::abs(at.z)) +
                                std::min(found[i].size.x, found[i].size.z) * 0.5f,
                            1.0f);
        }
    }
}

// A copy of a painted platform (the loader copies the template each level) is painted again
// without a second kerb.
TEST_F(PlatformPaintTest, PaintingACopyAddsNoSecondKerb) {
    const SceneObject& platform = makePlatform();
    const SceneObject& copy = engine.scene().instantiate(platform, nullptr);
    EXPECT_EQ(kerbs(copy, 0, 0).size(), 2u);
    EXPECT_EQ(kerbs(copy, 2, 0).size(), 1u);
    EXPECT_EQ(turf(copy, 3, 3), kDark);
}

}  // namespace
}  // namespace rf::test
