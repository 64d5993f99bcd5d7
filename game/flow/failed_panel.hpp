#pragma once
// What the failed panel says: on its object beside the panel's card, it writes why the level
// failed and a tip for the next try, and shows the cause's own picture, the child of `goPictures`
// named for it (failure_cause.hpp), hiding the others. Parts the scene leaves out are skipped.

#include <string_view>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "game/flow/failure_cause.hpp"

namespace rf {
class SceneObject;
class UiText;
}  // namespace rf

namespace rf::game {

class FailedPanel : public ComponentOf<FailedPanel> {
public:
    static constexpr std::string_view kTypeName = "FailedPanel";

    void ShowCause(FailureCause cause);

    void describe(FieldVisitor& fields) override;

    Ref<UiText> tmpCause;
    Ref<UiText> tmpTip;
    Ref<SceneObject> goPictures;
};

}  // namespace rf::game
