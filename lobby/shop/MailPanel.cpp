/*
 * Builds the mailbox popup and keeps its rows sorted into the unread, read and claimed groups.
 * Build makes one row per mail table entry, all waiting in a hidden pool. Opening fills the rows
 * not yet filled, moves each one under the group of its status and then resizes the groups and the
 * scrolled content, an order that matters because heights are summed from the rows found in each
 * group. Closing hides the popup, fetches the mail list again and, on the reply, returns the rows
 * to the pool and updates the lobby's red dot.
 */
#include "lobby/shop/MailPanel.h"

#include <string>

#include "account/AccountManager.h"
#include "core/common/GameDebug.h"
#include "core/data/LobbyTables.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Widgets.h"
#include "lobby/shell/LobbyScreens.h"
#include "lobby/shell/LobbyText.h"
#include "lobby/shell/LobbyUIController.h"
#include "lobby/shell/LobbyView.h"
#include "lobby/shop/MailInfoPanel.h"
#include "lobby/shop/MailItem.h"

namespace game {
namespace {

namespace w = engine::widgets;

// Layout of the popup, in canvas units (origin at the body's centre).
constexpr engine::Vec2 kBodySize{960, 1400};
constexpr float kTitleY = 620;
constexpr engine::Vec2 kTitleSize{700, 100};
constexpr engine::Vec2 kCloseSize{90, 90};
constexpr engine::Vec2 kClosePos{420, 620};
constexpr engine::Vec2 kViewportSize{900, 1160};
constexpr float kViewportY = -40;
// Used both as the layout spacing and in RefreshFrame's height sum, so the drawn gaps and the
// computed height stay in step.
constexpr float kGroupSpacing = 7;   // per row, counted in a group's height
// Matches the content column's own spacing: a top padding of 5 plus two gaps of 5 between three
// groups makes 15. Change it together with kContentSpacing or the number of groups.
constexpr float kContentExtra = 15;  // beyond the three groups
constexpr float kContentSpacing = 5;
constexpr engine::Vec2 kRowSize{880, 150};
constexpr engine::Vec2 kRowButtonSize{220, 80};
constexpr float kRowButtonX = 310;
constexpr float kRowBoxX = -365;
constexpr engine::Vec2 kRowTitleSize{520, 80};
constexpr float kRowTitleX = -25;
constexpr int kRowFont = 40;
constexpr int kTipFont = 48;
constexpr engine::Color kPanelColor{0.16f, 0.19f, 0.27f, 1};
constexpr engine::Color kRowColor{0.24f, 0.28f, 0.38f, 1};
constexpr engine::Color kReadColor{0.30f, 0.35f, 0.46f, 1};
constexpr engine::Color kClaimColor{0.26f, 0.63f, 0.28f, 1};
constexpr engine::Color kClaimedColor{0.45f, 0.47f, 0.52f, 1};
constexpr engine::Color kCloseColor{0.75f, 0.22f, 0.20f, 1};
constexpr engine::Color kTipColor{0.70f, 0.74f, 0.82f, 1};
constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr engine::Color kClear{0, 0, 0, 0};

// An unchecked cast: pass only transforms of UI objects, whose transform is a RectTransform.
engine::RectTransform& Rect(engine::Transform& transform) {
    return static_cast<engine::RectTransform&>(transform);
}

// A top-anchored column inside the content.
engine::RectTransform& Group(const char* name, engine::Transform& content) {
    // Starts with zero height; RefreshFrame sets the real one once rows have been moved in.
    engine::SceneObject& group = w::object(name, content, {}, {kViewportSize.x, 0});
    auto& column = group.addComponent<engine::VerticalLayoutGroup>();
    column.spacing = kGroupSpacing;
    column.childAlignment = engine::TextAnchor::UpperCenter;
    return Rect(group.transform());
}

engine::Button& RowButton(const char* name, engine::Transform& row, const std::string& label,
                          engine::Color color) {
    engine::Button& button = w::button(name, row, {kRowButtonX, 0}, kRowButtonSize, color);
    w::text("Text", button.transform(), {}, kRowButtonSize, label, kRowFont);
    return button;
}

// Makes one hidden row in the pool. Its name counts from 1 while index counts from 0, so index 0
// becomes "MailItem1". The row keeps a reference to the panel, which MoveToTrans and MoveToPool
// need to find their target parents.
MailItem& BuildRow(engine::Transform& pool, int index, MailPanel& panel) {
    engine::SceneObject& root = w::object("MailItem" + std::to_string(index + 1), pool, {}, kRowSize);
    auto& row = root.addComponent<MailItem>();
    row.panel = &panel;
    w::image("img_bg", root.transform(), {}, kRowSize, kRowColor).setRaycastTarget(false);
    // Reading a mail without attachment: the whole row is the button.
    row.btn_Read = &w::button(MailItem::kReadName, root.transform(), {}, kRowSize, kReadColor);
    engine::Image& box =
        w::image(MailItem::kBoxName, root.transform(), {kRowBoxX, 0}, {400, 340}, kWhite, row.get);
    // The box lies over the row-wide read button. Without this it would catch presses meant for
    // that button; the title gets the same treatment.
    box.setRaycastTarget(false);
    row.img_Box = &box;
    engine::Text& title = w::text(MailItem::kTitleName, root.transform(), {kRowTitleX, 0}, kRowTitleSize, "",
                                  kRowFont, engine::TextAnchor::MiddleLeft, kWhite);
    title.setRaycastTarget(false);
    row.tex_Info1 = &title;
    row.btn_Claim =
        &RowButton(MailItem::kClaimName, root.transform(), LobbyText::Get("ui_claim"), kClaimColor);
    row.btn_Claimed =
        &RowButton(MailItem::kClaimedName, root.transform(), LobbyText::Get("ui_claimed"), kClaimedColor);
    root.setActive(false);
    return row;
}

int RowCount() {
    // With no table loaded there are no rows, and MailCount then limits the list to zero mails.
    return static_mail_data::Tables ? static_cast<int>(static_mail_data::Tables->size()) : 0;
}

engine::SceneObject& Build(engine::Transform* parent) {
    engine::SceneObject& root = LobbyScreens::Panel(parent, MailPanel::kRootName);
    auto& panel = root.addComponent<MailPanel>();
    // The shade (child 0) closes the list too.
    engine::SceneObject& shade = root.transform().child(0)->sceneObject();
    shade.setName(MailPanel::kBGCloseName);
    panel.btn_BGClose = &shade.addComponent<engine::Button>();
    engine::Transform& body =
        w::image(LobbyScreens::kBodyName, root.transform(), {}, kBodySize, kPanelColor).transform();
    w::text("Title", body, {0, kTitleY}, kTitleSize, LobbyText::Get("ui_mail"), LobbyScreens::kTitleFontSize,
            engine::TextAnchor::MiddleCenter, LobbyScreens::kTitleColor);
    engine::Button& close = w::button(MailPanel::kCloseName, body, kClosePos, kCloseSize, kCloseColor);
    w::text("Text", close.transform(), {}, kCloseSize, "X", kTipFont);
    panel.btn_Close = &close;
    panel.tex_Tip = &w::text(MailPanel::kTipName, body, {}, kTitleSize, LobbyText::Get("ui_mail_empty"),
                             kTipFont, engine::TextAnchor::MiddleCenter, kTipColor);

    engine::Image& viewport = w::image("Viewport", body, {0, kViewportY}, kViewportSize, kClear);
    viewport.sceneObject().addComponent<engine::RectMask>();
    engine::SceneObject& content = w::object("Content", viewport.transform(), {}, {kViewportSize.x, 0});
    engine::RectTransform& contentRect = Rect(content.transform());
    // Anchored and pivoted at its top edge, the content grows downwards when RefreshItem sets a
    // new height, so the first group stays at the top of the viewport.
    contentRect.setAnchors({0.5f, 1}, {0.5f, 1});
    contentRect.setPivot({0.5f, 1});
    contentRect.setAnchoredPosition({0, 0});
    auto& column = content.addComponent<engine::VerticalLayoutGroup>();
    column.spacing = kContentSpacing;
    column.padding.top = static_cast<int>(kContentSpacing);
    column.childAlignment = engine::TextAnchor::UpperCenter;
    auto& scroll = viewport.sceneObject().addComponent<engine::ScrollRect>();
    scroll.setContent(&contentRect);
    scroll.setViewport(&Rect(viewport.transform()));
    panel.Content = &contentRect;
    // The order of the groups in the list.
    panel.UnRead = &Group("UnRead", content.transform());
    panel.Read = &Group("Read", content.transform());
    panel.Got = &Group("Got", content.transform());
    engine::SceneObject& pool = w::object("Pool", body, {}, kRowSize);
    // The pool is inactive, so rows parented to it are not drawn whatever their own active flag
    // says.
    pool.setActive(false);
    panel.Pool = &Rect(pool.transform());
    // Rows are made once, here, and their number follows the mail table and not the server's list.
    // OpenPanel adds none later; MailCount deals with a list that is longer.
    for (int i = 0; i < RowCount(); ++i) panel.mailItems.emplace_back(&BuildRow(pool.transform(), i, panel));
    root.setActive(false);
    return root;
}

}  // namespace

void MailPanel::RegisterPrefab() {
    engine::Prefabs::add(kPrefabPath, Build);
}

void MailPanel::start() {
    for (const auto& button : {btn_Close, btn_BGClose}) {
        if (auto* b = button.get()) b->onClick().addListener([this] { ClosePanel(); });
    }
}

// The number of mails that have a row, used as the loop limit wherever mailItems is indexed. With
// 12 mails and 10 rows it logs an error and returns 10, so the last two mails are not listed. No
// loaded record counts as zero.
int MailPanel::MailCount() const {
    const auto& record = AccountManager::Instance().MailData;
    const int mails = record ? static_cast<int>(record->body.mail.size()) : 0;
    if (mails > static_cast<int>(mailItems.size())) {
        GameDebug::LogError("MailPanel: " + std::to_string(mails) + " mails but rows for " +
                            std::to_string(mailItems.size()));
        return static_cast<int>(mailItems.size());
    }
    return mails;
}

// Tells whether the stored list holds any mail at all, whatever its status; read and claimed mails
// count too.
bool MailPanel::HasNew() const {
    const auto& record = AccountManager::Instance().MailData;
    return record && !record->body.mail.empty();
}

void MailPanel::OpenPanel() {
    if (engine::Transform* body = transform().child(LobbyScreens::kBodyIndex))
        LobbyUIController::PopupAni(*body);
    sceneObject().setActive(true);
    const int mails = MailCount();
    if (auto* tip = tex_Tip.get()) tip->sceneObject().setActive(mails == 0);
    // Rows keep the states their presses gave them; a mail that arrived since
    // the last opening gets its row filled now, so no row is left blank.
    for (int i = isFirst ? 0 : filled_; i < mails; ++i) {
        if (auto* row = mailItems[static_cast<std::size_t>(i)].get()) {
            row->InitData(i);
            row->sceneObject().setActive(false);
        }
    }
    // Only ever raised, so a shorter list does not make rows count as unfilled again.
    if (mails > filled_) filled_ = mails;
    isFirst = false;
    MoveItem();
    RefreshItem();
}

// Rows are visited in list order and each goes to the end of its group, so every group keeps the
// order of the stored list even after a single mail has changed status.
void MailPanel::MoveItem() {
    const int mails = MailCount();
    for (int i = 0; i < mails; ++i) {
        if (auto* row = mailItems[static_cast<std::size_t>(i)].get()) row->MoveToTrans();
    }
}

// Sizes each group first and then adds its fresh height to the content. Groups of 314, 157 and 0
// give a content height of 15 + 314 + 157 = 486. Widths are left as they were.
void MailPanel::RefreshItem() {
    float total = kContentExtra;
    for (const auto& group : {UnRead, Read, Got}) {
        if (auto* rect = group.get()) {
            RefreshFrame(*rect);
            total += rect->sizeDelta().y;
        }
    }
    if (auto* content = Content.get()) content->setSizeDelta({content->sizeDelta().x, total});
}

// Adds one spacing per row, including the last: two rows of 150 give 300 + 2 * 7 = 314. An empty
// group shrinks to 0. Children are counted whether or not they are active, so rows that should
// take no space have to be moved out.
void MailPanel::RefreshFrame(engine::RectTransform& group) {
    float height = 0;
    int rows = 0;
    for (int i = 0; i < group.childCount(); ++i) {
        engine::Transform* child = group.child(i);
        if (!child) continue;
        height += static_cast<engine::RectTransform*>(child)->sizeDelta().y;
        ++rows;
    }
    group.setSizeDelta({group.sizeDelta().x, height + kGroupSpacing * static_cast<float>(rows)});
}

// A status outside the three known ones leads to the pool, which MoveToTrans recognises and
// answers by hiding the row. The result can still be null when the group no longer exists.
engine::RectTransform* MailPanel::GetTrans(int status) const {
    switch (status) {
        case kUnread:
            return UnRead.get();
        case kRead:
            return Read.get();
        case kClaimed:
            return Got.get();
        default:
            return Pool.get();
    }
}

void MailPanel::ClosePanel() {
    sceneObject().setActive(false);
    // The popup is hidden at once, while rows and red dot wait for the reply. The callback holds a
    // Ref and checks it, as the panel may be gone by then. Rows are only reparented here; they
    // keep their filled data, so the next opening can start from filled_.
    AccountManager::Instance().GetMailData([self = engine::Ref<MailPanel>(this)] {
        MailPanel* panel = self.get();
        if (!panel) return;
        for (const auto& item : panel->mailItems) {
            if (auto* row = item.get()) row->MoveToPool();
        }
        LobbyUIController* lobby = LobbyUIController::Instance();
        if (auto* view = lobby ? lobby->LobbyView.get() : nullptr) {
            if (auto* dot = view->Btn_EmailRedDot.get()) dot->setActive(panel->HasNew());
        }
    });
}

}  // namespace game
