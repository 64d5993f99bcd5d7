#pragma once
// What a drawn text shows — the text, its colour, size and alignment — with a revision that grows
// with every change, so the renderer lays it out again only when something changed. Shared by the
// UI's texts and the texts standing in the 3D world.

#include <cstdint>
#include <string>

#include "engine/core/color.hpp"
#include "engine/ui/text_alignment.hpp"

namespace rf {

class FieldVisitor;

class TextContent {
public:
    [[nodiscard]] const std::string& text() const { return text_; }
    void setText(std::string text);
    [[nodiscard]] const Color& color() const { return color_; }
    void setColor(const Color& color);
    [[nodiscard]] float fontSize() const { return fontSize_; }
    void setFontSize(float size);
    [[nodiscard]] HorizontalAlignment alignment() const { return alignment_; }
    void setAlignment(HorizontalAlignment alignment);

    // Grows by one with every change of what is drawn.
    [[nodiscard]] std::uint64_t revision() const { return revision_; }

protected:
    explicit TextContent(float fontSize) : fontSize_(fontSize) {}
    // The scene-file fields: text, color, fontSize, alignment.
    void describeText(FieldVisitor& fields);
    void changed() { ++revision_; }

private:
    std::string text_;
    Color color_;
    float fontSize_;
    HorizontalAlignment alignment_ = HorizontalAlignment::Center;
    std::uint64_t revision_ = 0;
};

}  // namespace rf
