// The shared merge screen's steps; included by SyntheticViewBase.h.

#include "core/common/VaskAlgo.h"
#include "core/data/BattleTables.h"
#include "engine/scene/Prefabs.h"
#include "engine/ui/RectTransform.h"
#include "lobby/gear/AniSyntheticView.h"
#include "lobby/shell/LobbyScreens.h"
#include "lobby/shell/LobbyText.h"
#include "lobby/shell/LobbyUIController.h"
#include "lobby/shell/RewardOnLobbyPanel.h"

namespace game {

template <class Card>
const static_combine_formula* SyntheticViewBase<Card>::Formula(const Card& card) {
    const int quality = static_cast<int>(card.QualityType());
    const int key = TabGet::Get_static_combine_formula_ORDERID(quality);
    const static_combine_formula* row = key != 0 ? static_combine_formula::Find(key) : nullptr;
    if (!row)
        engine::Log::error("merge: no static_combine_formula row for quality " + std::to_string(quality));
    return row;
}

template <class Card>
template <class Row>
bool SyntheticViewBase<Card>::showSelectTip(const Card* card, const Row* row, int maxLevel,
                                            SkillLine skillLine) {
    Parts::SetShown(text_nullSelectTip ? &text_nullSelectTip->transform() : nullptr, card == nullptr);
    Parts::SetShown(trans_SelectTip.get(), card != nullptr);
    Parts::SetShown(text_upSkillInfo ? &text_upSkillInfo->transform() : nullptr, false);
    if (!card) return false;
    if (auto* name = text_selectName.get()) name->setText(row ? LobbyText::Get(row->Name) : std::string());
    if (auto* now = text_nowMaxLevel.get()) now->setText(std::to_string(maxLevel));
    const int column = MergeLadder::NewSkillColumn(static_cast<int>(card->QualityType()));
    engine::Text* line = text_upSkillInfo.get();
    if (column == 0 || !row || !line) return true;
    const int skills[] = {0, row->BlueSkill, row->PurpleSkill, row->GoldSkill, row->RedSkill};
    const static_gearskill_data* skill =
        skills[column] != 0 ? static_gearskill_data::GetTable(skills[column], false) : nullptr;
    // A step without a skill row keeps the line's previous text.
    if (skill) line->setText(VaskAlgo::RemoveRichTextColor(skill->SkillShortDESC));
    if (skill || skillLine == SkillLine::OnEveryNewSkillStep) line->sceneObject().setActive(true);
    return true;
}

template <class Card>
Card* SyntheticViewBase<Card>::FindItem(int itemId) const {
    for (const auto& ref : allItems) {
        if (Card* card = ref.get(); card && card->ItemId() == itemId) return card;
    }
    return nullptr;
}

template <class Card>
void SyntheticViewBase<Card>::ListenButtons(std::function<void()> exit) {
    auto clicked = [](engine::Button* button, std::function<void()> action) {
        if (!button) return;
        button->onClick().addListener(
            [button, action] { LobbyUIController::ClickAni(button->transform(), action); });
    };
    clicked(btn_comp.get(), [this] { compBtnEvent(); });
    clicked(btn_syn.get(), [this] { synBtnEvent(); });
    clicked(btn_exit.get(), std::move(exit));
}

template <class Card>
void SyntheticViewBase<Card>::onEnable() {
    engine::Transform* root = listRoot.get();
    if (!root) return;
    for (Card* source : PlayerCards()) {
        const engine::Ref<engine::SceneObject> made = engine::Prefabs::instantiate(cardPrefab, root);
        Card* copy = made ? made->template getComponent<Card>() : nullptr;
        if (!copy) continue;
        InitCopy(*copy, *source);
        ChoosePress(*copy);
        copy->setImgUpActive(false);
        copy->SetSynState(false, false);
        allItems.emplace_back(copy);
    }
    SortByQuality();
    for (const auto& ref : allItems) {
        if (Card* card = ref.get()) card->transform().setAsLastSibling();
    }
    const bool can = canOnceSyn();
    if (engine::Button* button = btn_syn.get()) {
        button->setInteractable(can);
        if (auto* image = button->template getComponent<engine::Image>())
            image->setLook(can ? engine::ImageLook::Normal : LobbyUIController::LOCK_material);
    }
    mergeAll_.End();
    // A merge whose reply never came does not leave the merge button dead.
    merge_.End();
    pendingMain_ = 0;
    if (engine::Button* button = btn_comp.get()) button->setInteractable(true);
    if (engine::Transform* tip = trans_tipNeedRoot.get()) curTipNeedRootPos = tip->localPosition();
    SetSynRedDot();
}

template <class Card>
void SyntheticViewBase<Card>::onDisable() {
    allItems.clear();
    for (engine::Transform* holder : {listRoot.get(), trans_pool.get()}) {
        if (holder) LobbyScreens::DestroyChildren(*holder);
    }
    reductionView();
    refreTipInfo(nullptr);
    tipTween_.kill();
    if (engine::Transform* tip = trans_tipNeedRoot.get()) tip->setLocalPosition(curTipNeedRootPos);
}

template <class Card>
void SyntheticViewBase<Card>::update() {
    const bool ready = IsOne ? static_cast<bool>(SynPropItem1) : SynPropItem1 && SynPropItem2;
    if (engine::Button* button = btn_comp.get()) Parts::SetShown(&button->transform(), ready);
}

template <class Card>
void SyntheticViewBase<Card>::SortByQuality() {
    std::stable_sort(allItems.begin(), allItems.end(),
                     [](const engine::Ref<Card>& a, const engine::Ref<Card>& b) {
                         const int qa = a ? static_cast<int>(a->QualityType()) : 0;
                         const int qb = b ? static_cast<int>(b->QualityType()) : 0;
                         return qa > qb;
                     });
}

template <class Card>
void SyntheticViewBase<Card>::ChoosePress(Card& card) {
    card.RefreshClickAddListener([this, self = engine::Ref<Card>(&card)] {
        if (Card* c = self.get()) SelectSynItem(*c);
    });
}

template <class Card>
bool SyntheticViewBase<Card>::Fits(const Card& main, const Card& card) const {
    const static_combine_formula* formula = Formula(main);
    if (!formula) return false;
    const int mainQuality = static_cast<int>(main.QualityType());
    const int quality = static_cast<int>(card.QualityType());
    if (MergeLadder::Tier(mainQuality) != MergeLadder::Tier(quality)) return false;
    return formula->CostType != MergeRule::kSameItem || SameForMaterial(main, card);
}

template <class Card>
void SyntheticViewBase<Card>::SetSynRedDot() {
    std::vector<MergeEntry> entries;
    std::vector<Card*> cards;
    for (const auto& ref : allItems) {
        if (Card* card = ref.get()) {
            entries.push_back({card->ItemId(), SameKey(*card), static_cast<int>(card->EquipType()),
                               static_cast<int>(card->QualityType())});
            cards.push_back(card);
        }
    }
    const std::vector<bool> dots = MergeRule::CanMergeEach(entries);
    for (std::size_t i = 0; i < cards.size(); ++i) SetDot(*cards[i], dots[i]);
}

template <class Card>
bool SyntheticViewBase<Card>::canOnceSyn() const {
    for (const auto& mainRef : allItems) {
        const Card* main = mainRef.get();
        if (!main || MergeLadder::SkippedByMergeAll(static_cast<int>(main->QualityType()))) continue;
        const int key = TabGet::Get_static_combine_formula_ORDERID(static_cast<int>(main->QualityType()));
        const static_combine_formula* formula = key != 0 ? static_combine_formula::Find(key) : nullptr;
        if (!formula ||
            (formula->CostType != MergeRule::kSameItem && formula->CostType != MergeRule::kSameSlot))
            continue;
        int count = 0;
        for (const auto& otherRef : allItems) {
            const Card* other = otherRef.get();
            if (!other || other->ItemId() == main->ItemId() || other->QualityType() != main->QualityType())
                continue;
            const bool same = formula->CostType == MergeRule::kSameItem
                                  ? SameKey(*other) == SameKey(*main)
                                  : other->EquipType() == main->EquipType();
            if (same) ++count;
        }
        if (count >= formula->CostNum) return true;
    }
    return false;
}

template <class Card>
void SyntheticViewBase<Card>::reductionView() {
    for (engine::Transform* part : {trans_img2.get(), trans_img3.get(), trans_img4.get()})
        Parts::SetShown(part, false);
    Card* slots[] = {item1_1.get(), item2_1.get(), item2_2.get()};
    for (Card* display : {item1_1.get(), item2_1.get(), item2_2.get(), itemSelect.get(), itemUpShown.get()}) {
        if (!display) continue;
        display->sceneObject().setActive(false);
        if (engine::Button* button = ButtonOf(*display)) button->setInteractable(false);
    }
    for (Card* slot : slots) {
        if (!slot) continue;
        slot->SetMaterialMASK(true);
        slot->setLevelTextActive(false, 0);
        slot->UpdataItemId(0);
        slot->setIsSelectToMat(false);
    }
    for (Card* chosen : {SynItem.get(), SynPropItem1.get(), SynPropItem2.get()}) {
        if (chosen) chosen->setIsSelectToMat(false);
    }
    SynItem = nullptr;
    SynPropItem1 = nullptr;
    SynPropItem2 = nullptr;
}

template <class Card>
engine::SceneObject* SyntheticViewBase<Card>::insNewItem(Card& card) {
    if (transform().childCount() == 0) return nullptr;
    return &Parts::FlyingCopy(card.sceneObject(), *transform().child(0));
}

template <class Card>
void SyntheticViewBase<Card>::MoveTip(float rise) {
    engine::Transform* tip = trans_tipNeedRoot.get();
    if (!tip) return;
    tipTween_.kill();
    const engine::Vec3 to{curTipNeedRootPos.x, curTipNeedRootPos.y + rise, curTipNeedRootPos.z};
    tipTween_ = Parts::Fly(*tip, to, {});
}

template <class Card>
void SyntheticViewBase<Card>::SelectSynItem(Card& card) {
    const static_combine_formula* formula = Formula(card);
    Card* select = itemSelect.get();
    Card* up = itemUpShown.get();
    if (!formula || !select || !up) return;
    reductionView();
    SynItem = &card;
    IsOne = formula->CostNum == 1;
    Parts::SetShown(trans_img2.get(), true);
    if (engine::SceneObject* copy = insNewItem(card)) {
        engine::Ref<engine::SceneObject> flying(copy);
        Parts::FlyOver(copy->transform(), select->transform(), [this, flying] {
            engine::destroy(flying);
            MainArrived();
        });
    } else {
        MainArrived();
    }
    if (auto* need = text_tipNeedInfo.get())
        need->setText(LobbyText::Get("ui_need") + std::to_string(formula->CostNum) +
                      NeedText(formula->CostType));
    MoveTip(Parts::kTipRise);
    engine::Transform* frame = IsOne ? trans_img4.get() : trans_img3.get();
    if (frame) {
        frame->sceneObject().setActive(true);
        const engine::Vec3 at = frame->localPosition();
        frame->setLocalPosition({at.x + (IsOne ? Parts::kOneFrameShift : Parts::kTwoFrameShift), at.y, at.z});
        engine::Ref<SyntheticViewBase> self(this);
        const bool one = IsOne;
        Parts::Fly(*frame, at, [this, self, one] {
            if (!self || !SynItem) return;
            for (Card* shown : {one ? item1_1.get() : item2_1.get(), one ? nullptr : item2_2.get(),
                                itemSelect.get(), itemUpShown.get()}) {
                if (shown) shown->sceneObject().setActive(true);
            }
        });
    }
    const int quality = static_cast<int>(card.QualityType());
    for (Card* slot : {item1_1.get(), item2_1.get(), item2_2.get()}) {
        if (slot) InitLike(*slot, card, 0, MergeLadder::BaseGrade(quality));
    }
    InitLike(*select, card, card.ItemId(), quality);
    if (quality != MergeLadder::kTop) InitLike(*up, card, card.ItemId(), MergeLadder::Next(quality));
    for (Card* display : {item1_1.get(), item2_1.get(), item2_2.get(), select, up}) {
        if (display) display->setImgUpActive(false);
    }
    if (formula->CostType == MergeRule::kSameSlot) ResetSlotIcons(card, true, true);
    Card* slots[] = {item1_1.get(), item2_1.get(), item2_2.get()};
    for (Card* slot : slots) {
        if (!slot) continue;
        slot->RefreshClickAddListener([this, at = engine::Ref<Card>(slot)] {
            if (Card* s = at.get()) SetDown(s, true);
        });
    }
    select->RefreshClickAddListener([this] { SetDown(itemSelect.get(), false); });
    if (engine::Button* button = ButtonOf(*select)) button->setInteractable(true);
}

template <class Card>
void SyntheticViewBase<Card>::MainArrived() {
    Card* main = SynItem.get();
    if (!main) return;
    refreTipInfo(main);
    SortByQuality();
    engine::Transform* root = listRoot.get();
    for (const auto& ref : allItems) {
        Card* card = ref.get();
        if (!card) continue;
        const bool fits = Fits(*main, *card);
        const bool isMain = card == main;
        const bool locked =
            !isMain && (!fits || MergeRule::IsSubGrade(static_cast<int>(card->QualityType())));
        card->SetSynState(isMain, locked);
        if (!Listed(*main, *card)) {
            if (trans_pool) card->transform().setParent(trans_pool.get(), false);
            continue;
        }
        if (root) card->transform().setParent(root, false);
        card->transform().setAsLastSibling();
        if (isMain) {
            card->RefreshClickAddListener([this] { SetDown(nullptr, false); });
        } else if (fits) {
            card->transform().setAsFirstSibling();
            card->RefreshClickAddListener([this, self = engine::Ref<Card>(card)] {
                if (Card* c = self.get()) PressMaterial(*c);
            });
        }
    }
}

template <class Card>
void SyntheticViewBase<Card>::PressMaterial(Card& card) {
    CardLook::FillMaterialSlot(SynPropItem1, SynPropItem2, card, IsOne);
    Card* one = item1_1.get();
    Card* first = item2_1.get();
    Card* second = item2_2.get();
    if (IsOne) {
        if (!one || SynPropItem1.get() != &card) return;
        if (card.IsSelectToMat()) {
            SetDown(one, true);
            return;
        }
        SynPropItem2 = nullptr;
        FlyTo(card, *one, false);
        return;
    }
    if (SynPropItem1.get() == &card && first) {
        if (card.IsSelectToMat() && first->ItemId() == card.ItemId()) {
            SetDown(first, true);
            return;
        }
        FlyTo(card, *first, false);
    }
    if (SynPropItem2.get() == &card && second) {
        if (card.IsSelectToMat() && second->ItemId() == card.ItemId()) {
            SetDown(second, true);
            return;
        }
        FlyTo(card, *second, true);
    }
}

template <class Card>
void SyntheticViewBase<Card>::FlyTo(Card& card, Card& slot, bool second) {
    engine::SceneObject* copy = insNewItem(card);
    const engine::Ref<Card> material = second ? SynPropItem2 : SynPropItem1;
    engine::Ref<Card> target(&slot);
    if (!copy) {
        FillSlot(slot, material);
        return;
    }
    engine::Ref<engine::SceneObject> flying(copy);
    Parts::FlyOver(copy->transform(), slot.transform(), [this, flying, target, material, second] {
        engine::destroy(flying);
        // Taken out again during the flight: the slot stays empty.
        const engine::Ref<Card>& now = second ? SynPropItem2 : SynPropItem1;
        if (Card* s = target.get(); s && material && now.get() == material.get()) FillSlot(*s, material);
    });
}

template <class Card>
void SyntheticViewBase<Card>::FillSlot(Card& slot, const engine::Ref<Card>& materialRef) {
    Card* material = materialRef.get();
    if (!material) return;
    slot.SetMaterialMASK(false);
    slot.ChangeIcon(engine::Sprites::load(MaterialPicture(*material)));
    if (engine::Button* button = ButtonOf(slot)) button->setInteractable(true);
    slot.UpdataItemId(material->ItemId());
    slot.setLevelTextActive(true, LevelOf(*material));
    material->SetSynState(true, false);
    material->setIsSelectToMat(true);
    if (engine::Button* button = ButtonOf(*material)) button->setInteractable(true);
}

template <class Card>
void SyntheticViewBase<Card>::ResetSlotIcons(const Card& main, bool first, bool second) {
    const std::shared_ptr<const engine::Sprite> icon = SlotIcon(main);
    if (first) {
        for (Card* slot : {item1_1.get(), item2_1.get()}) {
            if (slot) slot->ChangeIcon(icon);
        }
    }
    if (second) {
        if (Card* slot = item2_2.get()) slot->ChangeIcon(icon);
    }
}

template <class Card>
void SyntheticViewBase<Card>::SetDown(Card* card, bool isMat) {
    if (!isMat) {
        reductionView();
        refreTipInfo(nullptr);
        MoveTip(0);
        ListAll();
        return;
    }
    // Only the three slots take a material out.
    const bool isSlot = card && (card == item1_1.get() || card == item2_1.get() || card == item2_2.get());
    if (!isSlot) return;
    if (engine::Button* button = ButtonOf(*card)) button->setInteractable(false);
    card->SetMaterialMASK(true);
    const Card* main = SynItem.get();
    const static_combine_formula* formula = main ? Formula(*main) : nullptr;
    const bool byType = formula && formula->CostType == MergeRule::kSameSlot;
    if (Card* first = SynPropItem1.get(); first && first->ItemId() == card->ItemId()) {
        if (byType && main) ResetSlotIcons(*main, true, false);
        for (Card* slot : {item1_1.get(), item2_1.get()}) {
            if (slot) slot->setLevelTextActive(false, 0);
        }
        first->SetSynState(false, false);
        first->setIsSelectToMat(false);
        SynPropItem1 = nullptr;
    }
    if (Card* second = SynPropItem2.get(); second && second->ItemId() == card->ItemId()) {
        if (byType && main) ResetSlotIcons(*main, false, true);
        if (Card* slot = item2_2.get()) slot->setLevelTextActive(false, 0);
        second->SetSynState(false, false);
        second->setIsSelectToMat(false);
        SynPropItem2 = nullptr;
    }
    card->UpdataItemId(0);
}

template <class Card>
void SyntheticViewBase<Card>::ListAll() {
    SortByQuality();
    engine::Transform* root = listRoot.get();
    for (const auto& ref : allItems) {
        Card* card = ref.get();
        if (!card) continue;
        if (root) card->transform().setParent(root, false);
        card->transform().setAsLastSibling();
        card->SetSynState(false, false);
        ChoosePress(*card);
    }
}

template <class Card>
void SyntheticViewBase<Card>::compBtnEvent() {
    Card* main = SynItem.get();
    Card* first = SynPropItem1.get();
    Card* second = SynPropItem2.get();
    if (!main || !first || (!IsOne && !second) || pendingMain_ != 0 || !merge_.Begin()) return;
    const std::string ids = Parts::MergeIds(main->ItemId(), first->ItemId(), IsOne ? 0 : second->ItemId());
    if (engine::Button* button = btn_comp.get()) button->setInteractable(false);
    pendingMain_ = main->ItemId();
    engine::Ref<SyntheticViewBase> self(this);
    AccountManager::Instance().Complex(Parts::kMergeOne, ids, [this, self] {
        if (!self) return;
        merge_.End();
        if (engine::Button* button = btn_comp.get()) button->setInteractable(true);
        if (engine::SceneObject* fx = obj_comp.get()) fx->setActive(true);
        invoke("ShowReward", Parts::kResultSeconds, [this] { ShowReward(); });
    });
}

template <class Card>
void SyntheticViewBase<Card>::ShowReward() {
    const auto& reply = AccountManager::Instance().ComplexData;
    const int main = pendingMain_;
    pendingMain_ = 0;
    if (reply) {
        const Complex& result = reply->body.complex;
        LobbyUIController* lobby = LobbyUIController::Instance();
        if (RewardOnLobbyPanel* panel = lobby ? lobby->RewardOnLobbyPanel.get() : nullptr)
            panel->OpenPanel(result.backpack, result.gold, {});
        RemoveFromLobby(result.consumeItem);
        // The main item merged, even when the selection was dropped meanwhile.
        if (Card* card = FindItem(main)) {
            for (const Backpack& entry : result.backpack) {
                if (entry.id == main) InitFromEntry(*card, entry);
            }
        }
        SetDown(nullptr, false);
        RemoveItems(result.consumeItem);
    }
    if (engine::SceneObject* fx = obj_comp.get()) fx->setActive(false);
}

template <class Card>
void SyntheticViewBase<Card>::RemoveItems(const std::vector<int>& ids) {
    std::erase_if(allItems, [&ids](const engine::Ref<Card>& ref) {
        Card* card = ref.get();
        if (!card) return true;
        if (std::find(ids.begin(), ids.end(), card->ItemId()) == ids.end()) return false;
        card->transform().setParent(nullptr, false);
        engine::destroy(card->sceneObject());
        return true;
    });
}

template <class Card>
void SyntheticViewBase<Card>::synBtnEvent() {
    if (!mergeAll_.Begin()) return;
    if (engine::Button* button = btn_syn.get()) button->setInteractable(false);
    engine::Ref<SyntheticViewBase> self(this);
    AccountManager::Instance().Complex(MergeAllType(), std::nullopt, [this, self] {
        if (!self) return;
        mergeAll_.End();
        if (engine::Button* button = btn_syn.get()) button->setInteractable(true);
        LobbyUIController* lobby = LobbyUIController::Instance();
        if (!lobby) return;
        lobby->OpenView(ViewType::AniSyn);
        if (AniSyntheticView* result = lobby->AniSyntheticView.get()) result->SetItemType(ResultKind());
    });
}

}  // namespace game
