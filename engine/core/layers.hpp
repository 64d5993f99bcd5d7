#pragma once
// The 32 physics and query layers, named by the scene file, and which layers touch which.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace rf {

using LayerMask = std::uint32_t;

class LayerTable {
public:
    static constexpr int kCount = 32;
    static constexpr int kDefault = 0;

    LayerTable();

    void setName(int layer, std::string name);
    [[nodiscard]] const std::string& name(int layer) const;
    // The layer with this name, or -1.
    [[nodiscard]] int layerOf(std::string_view name) const;
    // The mask of the named layers; unknown names add nothing.
    [[nodiscard]] LayerMask mask(std::initializer_list<std::string_view> names) const;

    // The collision matrix, kept symmetric: bodies on layers a and b touch only if it says so.
    void setTouches(int a, int b, bool touches);
    [[nodiscard]] bool touches(int a, int b) const;
    [[nodiscard]] LayerMask touchMask(int layer) const;

    [[nodiscard]] static constexpr LayerMask bit(int layer) { return LayerMask{1} << layer; }
    [[nodiscard]] static constexpr bool valid(int layer) { return layer >= 0 && layer < kCount; }

private:
    std::array<std::string, kCount> names_{};
    std::array<LayerMask, kCount> touches_{};
};

}  // namespace rf
