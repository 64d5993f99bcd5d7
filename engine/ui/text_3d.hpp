#pragma once
// A text standing in the 3D world at its object's position (the fence count above the farmer's
// head): the text, its colour and its height in scene units. It faces the camera when drawn; its
// object's scale scales it.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/color.hpp"
#include "engine/core/component.hpp"
#include "engine/ui/text_alignment.hpp"

namespace rf {

class Text3D : public ComponentOf<Text3D> {
public:
    static constexpr std::string_view kTypeName = "Text3D";

    [[nodiscard]] const std::string& text() const { return text_; }
    void setText(std::string text);
    [[nodiscard]] const Color& color() const { return color_; }
    void setColor(const Color& color);
    // Height of a line of text, in scene units.
    [[nodiscard]] float fontSize() const { return fontSize_; }
    void setFontSize(float size);
    [[nodiscard]] HorizontalAlignment alignment() const { return alignment_; }
    void setAlignment(HorizontalAlignment alignment);

    [[nodiscard]] std::uint64_t revision() const { return revision_; }

    void describe(FieldVisitor& fields) override;

private:
    std::string text_;
    Color color_;
    float fontSize_ = 1.0f;
    HorizontalAlignment alignment_ = HorizontalAlignment::Center;
    std::uint64_t revision_ = 0;
};

}  // namespace rf
