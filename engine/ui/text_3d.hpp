#pragma once
// A text standing in the 3D world at its object's position (the fence count above the farmer's
// head): the text, its colour and its height in scene units. It is drawn in its object's plane,
// read along the object's right and up, so a label that must face the camera needs something
// that turns its object (the game's billboard); its object's scale scales it.

#include <string_view>

#include "engine/core/component.hpp"
#include "engine/ui/text_content.hpp"

namespace rf {

class Text3D : public ComponentOf<Text3D>, public TextContent {
public:
    static constexpr std::string_view kTypeName = "Text3D";

    // The font size is the height of a line of text, in scene units.
    Text3D() : TextContent(1.0f) {}

    void describe(FieldVisitor& fields) override { describeText(fields); }
};

}  // namespace rf
