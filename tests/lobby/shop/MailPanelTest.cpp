/*
 * Checks the mailbox and its detail panel: which buttons, box and group a mail gets from its
 * status and attachment, and how it goes from unread through read to claimed. Mail comes either
 * from a record built by hand or from a server fetch; OpenList lays it out as rows, and pressing a
 * row's button leads to the detail and from there to the claim. The mail at index i uses pooled
 * row i and text table row i + 1 and keeps both, while the row object moves between the UnRead,
 * Read and Got groups as the status changes.
 */
#include "lobby/shop/MailPanel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/data/LobbyTables.h"
#include "core/state/PlayerData.h"
#include "core/state/UIConst.h"
#include "lobby/shell/OpenBoxPanel.h"
#include "lobby/shop/MailInfoPanel.h"
#include "lobby/shop/MailItem.h"
#include "tests/lobby/shop/RewardPanelsFixture.h"

namespace game {
namespace {

constexpr const char* kList = "Canvas/MailPanel";
constexpr const char* kDetail = "Canvas/MailInfoPanel";
constexpr const char* kContent = "Canvas/MailPanel/Body/Viewport/Content";

std::string Detail(const std::string& child) {
    return std::string(kDetail) + "/Body/" + child;
}

class MailPanelTest : public shoptest::RewardPanelsFixture {
protected:
    void SetUp() override {
        RewardPanelsFixture::SetUp();
        Reopen();
    }
    static MailPanel& List() { return *Lobby().MailPanel.get(); }
    static MailItem& Row(int index) { return *List().mailItems[static_cast<std::size_t>(index)].get(); }
    void FetchMail() {
        ASSERT_TRUE(Fetch([](auto done) { Account().GetMailData(done); }));
    }
    void OpenList() {
        List().OpenPanel();
        ui.advance(UIConst::kPopupGrowSeconds + UIConst::kPopupPunchSeconds + 0.05f);
    }
    // The row's path in its group.
    std::string RowPath(int index) const {
        // The group is read from the row's present parent, so build the path anew after a status
        // change. index counts from 0, the name from 1: index 1 can be "Read/MailItem2" below the
        // content.
        const engine::Transform* group =
            List().mailItems[static_cast<std::size_t>(index)]->transform().parent();
        return std::string(kContent) + "/" + group->sceneObject().name() + "/MailItem" +
               std::to_string(index + 1);
    }
    std::string GroupOf(int index) const {
        return List().mailItems[static_cast<std::size_t>(index)]->transform().parent()->sceneObject().name();
    }
    // The rows in a group, in order (1-based, as the rows are named).
    std::vector<int> RowsIn(const char* group) const {
        std::vector<int> rows;
        const engine::SceneObject& g = ui.find(std::string(kContent) + "/" + group);
        for (int i = 0; i < g.transform().childCount(); ++i) {
            // Drops the 8 letters of "MailItem", so "MailItem3" gives 3. A child named otherwise
            // would make std::stoi throw or give a wrong number.
            rows.push_back(std::stoi(g.transform().child(i)->sceneObject().name().substr(8)));
        }
        return rows;
    }
    // An attachment is 10 diamonds; without one, mail.reward stays as Mail creates it.
    static Mail MakeMail(int id, int status, bool attachment) {
        Mail mail;
        mail.id = id;
        mail.status = status;
        if (attachment) {
            Reward reward;
            reward.diamond = 10;
            mail.reward = reward;
        }
        return mail;
    }
};

TEST_F(MailPanelTest, RowsShowTheButtonsOfTheirStateAndGroupsFitTheirRows) {
    MailData record;
    struct Case {
        int status;
        bool attachment;
        bool claim, read, claimed;
        bool readGreyed, claimedGreyed;
        const char* group;
    };
    // Status 0 is unread, 1 read, 2 claimed. An unread mail shows its claim button even without an
    // attachment, then together with the read button; a mail at status 2 without an attachment
    // shows read instead of claimed, and not greyed.
    const Case cases[] = {
        {0, true, true, false, false, false, false, "UnRead"},
        {0, false, true, true, false, false, false, "UnRead"},
        {1, true, true, false, false, false, false, "Read"},
        {1, false, false, true, false, true, false, "Read"},
        {2, true, false, false, true, false, true, "Got"},
        {2, false, false, true, false, false, false, "Got"},
    };
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
        // The ids start at 100 while the titles are compared with table rows 1 to 6, so a row that
        // took its text by mail id would fail.
        record.body.mail.push_back(MakeMail(100 + i, cases[i].status, cases[i].attachment));
    }
    Account().MailData = record;
    OpenList();
    EXPECT_FALSE(ui.isShown(std::string(kList) + "/Body/tex_Tip"));
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE("status " + std::to_string(c.status) + (c.attachment ? " with attachment" : ""));
        EXPECT_EQ(GroupOf(i), c.group);
        const std::string row = RowPath(i);
        EXPECT_EQ(ui.text(row + "/tex_Info1"), static_mail_data::GetTable(i + 1)->Title);
        EXPECT_EQ(ui.isShown(row + "/btn_Claim"), c.claim);
        EXPECT_EQ(ui.isShown(row + "/btn_Read"), c.read);
        EXPECT_EQ(ui.isShown(row + "/btn_Claimed"), c.claimed);
        EXPECT_EQ(ui.isShown(row + "/img_Box"), c.attachment);
        if (c.attachment) {
            EXPECT_EQ(ui.sprite(row + "/img_Box"), c.status == 2 ? Row(i).got : Row(i).get);
        }
        // Checked for hidden buttons too: a button that is not shown must not keep the greyed
        // look.
        EXPECT_EQ(
            Row(i).btn_Read->sceneObject().getComponent<engine::Image>()->look() == engine::ImageLook::Lock,
            c.readGreyed);
        EXPECT_EQ(Row(i).btn_Claimed->sceneObject().getComponent<engine::Image>()->look() ==
                      engine::ImageLook::Lock,
                  c.claimedGreyed);
    }
    // Two rows of 150 per group, 7 more per row; the content adds 15.
    for (const char* group : {"UnRead", "Read", "Got"}) {
        SCOPED_TRACE(group);
        const auto& rect = static_cast<const engine::RectTransform&>(
            ui.find(std::string(kContent) + "/" + group).transform());
        EXPECT_FLOAT_EQ(rect.sizeDelta().y, 2 * (150 + 7));
    }
    // All six rows count, 6 * 157 = 942, plus 15: 957. Each group takes 314 of it.
    EXPECT_FLOAT_EQ(static_cast<const engine::RectTransform&>(ui.find(kContent).transform()).sizeDelta().y,
                    6 * (150 + 7) + 15);
    Capture("mail-states");

    // A read mail without attachment opens its detail at once, with no claim.
    ASSERT_TRUE(Idle());
    ui.step();
    ASSERT_TRUE(ui.press(RowPath(3) + "/btn_Read"));
    EXPECT_TRUE(ui.isShown(kDetail));
    EXPECT_FALSE(ui.isShown(Detail("btn_Claim")));
    EXPECT_FALSE(ui.isShown(Detail("obj_Reward")));
    EXPECT_EQ(ui.text(Detail("tex_Info")), static_mail_data::GetTable(4)->Text);

    // The detail of a claimed mail shows the claimed box and a greyed, disabled claim.
    ASSERT_TRUE(ui.press(Detail("btn_Close")));
    ASSERT_TRUE(ui.press(RowPath(4) + "/btn_Claimed"));
    EXPECT_EQ(ui.sprite(Detail("obj_Reward/img_Box")), Row(4).got);
    EXPECT_TRUE(ui.isShown(Detail("btn_Claim")));
    EXPECT_FALSE(ui.interactable(Detail("btn_Claim")));
    EXPECT_EQ(Lobby().MailInfoPanel->btn_Claim->sceneObject().getComponent<engine::Image>()->look(),
              engine::ImageLook::Lock);
}

TEST_F(MailPanelTest, AnEmptyMailboxShowsItsTipAndNoRows) {
    // A record that is there but holds no mail, which is not the same as no record at all.
    Account().MailData = MailData{};
    OpenList();
    EXPECT_TRUE(ui.isShown(std::string(kList) + "/Body/tex_Tip"));
    for (const char* group : {"UnRead", "Read", "Got"}) EXPECT_EQ(RowsIn(group), std::vector<int>{}) << group;
    EXPECT_FALSE(List().HasNew());
}

TEST_F(MailPanelTest, AMailIsReadThenItsAttachmentClaimedOnceAndRowsStayWithTheirTableRows) {
    clock->advance(shoptest::kDayMs);  // the second day's mail is due too
    FetchMail();
    // Asserted, because the steps below index mail[1].
    ASSERT_EQ(Account().MailData->body.mail.size(), 2u);
    OpenList();
    EXPECT_EQ(RowsIn("UnRead"), (std::vector<int>{1, 2}));
    EXPECT_EQ(ui.text(RowPath(1) + "/tex_Info1"), "Supply drop");
    Capture("mail");

    // Opening an unread mail waits for the read reply.
    ASSERT_TRUE(ui.press(RowPath(1) + "/btn_Claim"));
    EXPECT_FALSE(ui.isShown(kDetail));
    ASSERT_TRUE(Idle());
    ui.advance(0.4f);
    EXPECT_TRUE(ui.isShown(kDetail));
    EXPECT_EQ(ui.text(Detail("tex_Info")), static_mail_data::GetTable(2)->Text);
    // The reply moved row 2 to Read, so RowPath(1) now gives another path than the one pressed
    // above.
    EXPECT_EQ(RowsIn("UnRead"), std::vector<int>{1});
    EXPECT_EQ(RowsIn("Read"), std::vector<int>{2});
    EXPECT_EQ(Account().MailData->body.mail[1].status, 1);
    Capture("mail-detail");

    // Two taps on claim send one request and add the attachment once.
    const int coins = PlayerData::Coin;
    ASSERT_TRUE(ui.press(Detail("btn_Claim")));
    // Not asserted, since the first tap may already have disabled the button; the coins show that
    // 5000 was added once.
    ui.press(Detail("btn_Claim"));
    ASSERT_TRUE(Idle());
    ui.advance(0.2f);
    EXPECT_EQ(PlayerData::Coin, coins + 5000);
    EXPECT_TRUE(ui.isShown("Canvas/OpenBoxPanel"));
    EXPECT_FALSE(ui.isShown(kDetail));
    EXPECT_TRUE(Lobby().MailInfoPanel->isGet);
    EXPECT_EQ(RowsIn("Read"), std::vector<int>{});
    EXPECT_EQ(RowsIn("Got"), std::vector<int>{2});

    // Closing fetches the list again: rows are pooled and the dot stays for claimed mail.
    Lobby().OpenBoxPanel->sceneObject().setActive(false);
    ASSERT_TRUE(ui.press(std::string(kList) + "/Body/btn_Close"));
    ASSERT_TRUE(Idle());
    EXPECT_FALSE(ui.isShown(kList));
    // Mail 1 has not been opened yet, so there is still something unread when HasNew is asked.
    EXPECT_TRUE(List().HasNew());
    // Closing hides the row objects but keeps them, so Row(0) is still there to ask.
    EXPECT_FALSE(Row(0).sceneObject().activeSelf());

    // A mail that arrives later gets its own table row; earlier rows keep theirs.
    clock->advance(shoptest::kDayMs);
    FetchMail();
    ASSERT_EQ(Account().MailData->body.mail.size(), 3u);
    OpenList();
    // The third mail takes row 3 and joins mail 1 in UnRead; the claimed mail keeps row 2 and does
    // not shift.
    EXPECT_EQ(RowsIn("UnRead"), (std::vector<int>{1, 3}));
    EXPECT_EQ(RowsIn("Got"), std::vector<int>{2});
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ui.text(RowPath(i) + "/tex_Info1"), static_mail_data::GetTable(i + 1)->Title);
        // The row's own status must match the record, not only the group it sits in.
        EXPECT_EQ(Row(i).status, Account().MailData->body.mail[static_cast<std::size_t>(i)].status);
    }
}

}  // namespace
}  // namespace game
