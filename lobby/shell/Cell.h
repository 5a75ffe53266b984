#pragma once
// One chapter of the carousel: number and name, map picture, lock mark and
// longest survival. Its scale and fade along the carousel come from its
// "scroll" animation sampled at its position.

#include "engine/scene/Ref.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/SnapScrollView.h"
#include "engine/ui/Text.h"

namespace game {

struct ItemData;

class Cell : public engine::SnapScrollCell {
public:
    static constexpr const char* kScrollState = "scroll";
    static constexpr int kMapPictures = 20;

    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Text> message;
    engine::Ref<engine::Image> image;
    engine::Ref<engine::SceneObject> lockImage;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Text> record;
    engine::Ref<engine::SceneObject> Fx;
    float currentPosition = 0;

    void updateContent(int index) override;
    void updatePosition(float position) override;
    // What a cell shows of a record.
    void UpdateContent(const ItemData& data);
    // "Longest Surived：2m5s" for 125 s.
    static std::string RecordText(int seconds);

protected:
    void start() override;
    void onEnable() override;
    void onDisable() override;
};

}  // namespace game
