/*
 * Writes the number of drawings held for one slot kind at start, then again on each change the
 * props data reports, until destroy takes the listener off by its token.
 */
#include "lobby/gear/DrawingItem.h"

#include <string>

#include "core/state/PlayerData.h"
#include "engine/ui/Text.h"

namespace game {

void DrawingItem::start() {
    ShowNumber();
    // A Ref is captured, not this, so a late call finds null and does nothing.
    listenerToken_ = PlayerData::PropsData.AddActionUpdataDrawings([self = engine::Ref<DrawingItem>(this)] {
        if (DrawingItem* item = self.get()) item->ShowNumber();
    });
}

void DrawingItem::onDestroy() {
    PlayerData::PropsData.RemoveActionUpdataDrawings(listenerToken_);
}

void DrawingItem::ShowNumber() {
    if (!text_number) {  // the text can be replaced after the item is made
        if (engine::Transform* number = transform().find(kNumberName))
            text_number = number->sceneObject().getComponent<engine::Text>();
    }
    if (auto* text = text_number.get())
        text->setText("x " +
                      std::to_string(PlayerData::PropsData.GetDrawingsNumber(static_cast<int>(EquipType))));
}

}  // namespace game
