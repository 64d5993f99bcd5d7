#pragma once
// A text of the user interface, drawn inside its UiRect: the text, its colour, font size (canvas
// units) and alignment. The model only; revision() tells the renderer when to lay it out again.

#include <string_view>

#include "engine/core/component.hpp"
#include "engine/ui/text_content.hpp"

namespace rf {

class UiText : public ComponentOf<UiText>, public TextContent {
public:
    static constexpr std::string_view kTypeName = "UiText";

    // The font size is in canvas units.
    UiText() : TextContent(48.0f) {}

    [[nodiscard]] VerticalAlignment verticalAlignment() const { return verticalAlignment_; }
    void setVerticalAlignment(VerticalAlignment alignment);

    void describe(FieldVisitor& fields) override;

private:
    VerticalAlignment verticalAlignment_ = VerticalAlignment::Middle;
};

}  // namespace rf
