#pragma once
// A button: a click on its element (press and release over it, see UiSystem) calls the bound
// operation, e.g. GameManager's PlayClicked. A hidden tap zone is a button with no UiImage.
// The scene file binds "onClick" to a component and one of its operations, checked at load.

#include <string_view>

#include "engine/core/component.hpp"
#include "engine/core/operations.hpp"
#include "engine/input/pointer_event.hpp"

namespace rf {

class UiButton : public ComponentOf<UiButton>, public PointerHandler {
public:
    static constexpr std::string_view kTypeName = "UiButton";

    OperationBinding onClick;
    bool interactable = true;

    // Held down by the pointer right now (for drawing a pressed face).
    [[nodiscard]] bool pressed() const { return pressed_; }
    [[nodiscard]] int clickCount() const { return clicks_; }

    void describe(FieldVisitor& fields) override;

    void onPointerDown(const PointerEventData& event) override;
    void onPointerUp(const PointerEventData& event) override;
    void onPointerClick(const PointerEventData& event) override;

protected:
    void onDisable() override;

private:
    bool pressed_ = false;
    int clicks_ = 0;
};

}  // namespace rf
