/*
 * Looks up the cause's row in the shared word table, then fills in the texts and switches the
 * pictures by object name.
 */
#include "game/flow/failed_panel.hpp"

#include "engine/core/fields.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/ui/ui_text.hpp"

namespace rf::game {

// Compares the last row only, so the rows before it must be kept in enum order by hand.
static_assert(wordsFor(FailureCause::LastFenceSection).traceName == kFailureCauseWords.back().traceName,
              "one set of words per cause, in order");

void FailedPanel::describe(FieldVisitor& fields) {
    field(fields, "tmpCause", tmpCause);
    field(fields, "tmpTip", tmpTip);
    field(fields, "goPictures", goPictures);
}

void FailedPanel::ShowCause(FailureCause cause) {
    const FailureCauseWords& words = wordsFor(cause);
    if (tmpCause) tmpCause->setText(std::string(words.caption));
    if (tmpTip) tmpTip->setText(std::string(words.tip));
    if (!goPictures) return;
    for (std::size_t i = 0; i < goPictures->childCount(); ++i) {
        SceneObject& picture = goPictures->child(i);
        // Sets every child, so an earlier failure's picture goes off.
        picture.setActive(picture.name() == words.picture);
    }
}

}  // namespace rf::game
