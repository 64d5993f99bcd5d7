#pragma once
// A filled rectangle of the user interface (a panel's backdrop, a button's face): a colour, round
// corners and an optional sprite by name. The model only; the renderer draws it over its UiRect.

#include <string>
#include <string_view>

#include "engine/core/color.hpp"
#include "engine/core/component.hpp"

namespace rf {

class UiImage : public ComponentOf<UiImage> {
public:
    static constexpr std::string_view kTypeName = "UiImage";

    Color color;
    float cornerRadius = 0.0f;  // canvas units
    std::string sprite;         // empty: a plain colour

    void describe(FieldVisitor& fields) override;
};

}  // namespace rf
