#pragma once
// A text of the user interface, drawn inside its UiRect: the text, its colour, font size (canvas
// units) and alignment. The model only; revision() tells the renderer when to lay it out again.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/color.hpp"
#include "engine/core/component.hpp"
#include "engine/ui/text_alignment.hpp"

namespace rf {

class UiText : public ComponentOf<UiText> {
public:
    static constexpr std::string_view kTypeName = "UiText";

    [[nodiscard]] const std::string& text() const { return text_; }
    void setText(std::string text);
    [[nodiscard]] const Color& color() const { return color_; }
    void setColor(const Color& color);
    [[nodiscard]] float fontSize() const { return fontSize_; }
    void setFontSize(float size);
    [[nodiscard]] HorizontalAlignment alignment() const { return alignment_; }
    void setAlignment(HorizontalAlignment alignment);
    [[nodiscard]] VerticalAlignment verticalAlignment() const { return verticalAlignment_; }
    void setVerticalAlignment(VerticalAlignment alignment);

    // Grows by one with every change of what is drawn.
    [[nodiscard]] std::uint64_t revision() const { return revision_; }

    void describe(FieldVisitor& fields) override;

private:
    std::string text_;
    Color color_;
    float fontSize_ = 48.0f;
    HorizontalAlignment alignment_ = HorizontalAlignment::Center;
    VerticalAlignment verticalAlignment_ = VerticalAlignment::Middle;
    std::uint64_t revision_ = 0;
};

}  // namespace rf
