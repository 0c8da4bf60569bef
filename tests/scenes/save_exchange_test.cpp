// The settings window's import: what it refuses, with which message, and that a refused
// file neither asks nor changes anything of the game.
#include "game_state/game_text.h"
#include "game_state/save_transfer.h"
#include "game_windows/save_exchange.h"
#include "platform/services/json_record.h"
#include "window_fixture.h"

namespace {

using reef::PickedFile;

// Hands picked files straight to SaveExchange::OfferImport and reads the outcome from three
// places: the tips the fixture collected, the UINotice box, and the coins in GameSave::Data().
// StartAt first saves a game with 777 coins against 5 in the offered record, so an import that
// took effect would show. The engine must run after each offer or click before the screen is
// checked.
class SaveExchangeTest : public WindowFixture {
  protected:
    // True for a plain message as well as for a question, since both use the same box. A node
    // still in the tree but inactive counts as closed.
    bool Asking() {
        reef::Node* n = Find("//UINotice(Clone)");
        return n && n->ActiveInHierarchy();
    }
};

TEST_F(SaveExchangeTest, RefusedFilesOnlyTellWhy) {
    StartAt(3, 777);
    SaveData other;
    other.coins = 5;
    const std::string record = reef::ToJson(other);
    struct Case {
        const char* what;
        PickedFile file;
        std::string tip;     // the tip shown, or
        std::string notice;  // the message box's text (with OK only)
    };
    const std::vector<Case> cases = {
        {"no export in the folder", {PickedFile::Status::NotFound, "", "/home/p/Downloads", ""},
         "", GameText("notice.importNone", {"/home/p/Downloads"})},
        {"a file that cannot be read", {PickedFile::Status::Unreadable, "", "/x.json", "too large"},
         GameText("tip.importRefused")},
        {"garbled", {PickedFile::Status::Read, "{\"format\":\"fishmerge-save\",\"version\":1,\"save\":{", "/x.json", ""},
         GameText("tip.importRefused")},
        {"a bare record", {PickedFile::Status::Read, record, "/x.json", ""}, GameText("tip.importRefused")},
        {"a newer version",
         {PickedFile::Status::Read, "{\"format\":\"fishmerge-save\",\"version\":99,\"save\":" + record + "}", "/x.json", ""},
         GameText("tip.importNewer")},
    };
    // The cases share one running scene, so each clears the tips and closes its box; a leftover
    // would be counted against the next file.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tips.clear();
        SaveExchange::OfferImport(c.file);
        engine.RunFrames(2);
        // Compares the whole list: an empty tip demands that none was shown, and a second tip
        // fails too.
        EXPECT_EQ(tips, c.tip.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.tip});
        EXPECT_EQ(Asking(), !c.notice.empty());
        if (Asking()) {
            EXPECT_EQ(Text("//UINotice(Clone)//NoticeTex"), c.notice);
            Click("//UINotice(Clone)//ok");
            engine.RunSeconds(1);
            EXPECT_FALSE(Asking());
        }
        EXPECT_EQ(GameSave::Data().coins, 777);
    }
}

TEST_F(SaveExchangeTest, AUsableFileWaitsForTheAnswer) {
    StartAt(3, 777);
    SaveData other;
    other.coins = 5;
    other.levelNowList[2] = 4;
    other.unLockLevel = 4;
    other.levelNowList[5] = kCellInPool;  // a fish in the pool, left an hour before the export
    other.fishInPoorList[5] = 1;
    other.cellNowNum = 1;
    other.signTime = "2021/9/5 19:00:00";
    const reef::DateTime at{2021, 9, 5, 20, 0, 0};
    SaveExchange::OfferImport({PickedFile::Status::Read, SaveTransfer::ExportText(other, at), "/x.json", ""});
    engine.RunSeconds(0.6);
    ASSERT_TRUE(Asking());
    // Both fives fit the record: 5 coins, and best level index 4, which counts from 0 and so reads
    // as LV.5.
    EXPECT_EQ(Text("//UINotice(Clone)//NoticeTex"), GameText("notice.import", {"2021/9/5 20:00:00", "5", "5"}));
    engine.RunSeconds(5);  // however long the player waits
    EXPECT_EQ(GameSave::Data().coins, 777);

    Click("//UINotice(Clone)//ok");
    engine.RunSeconds(1);
    EXPECT_EQ(GameSave::Data().coins, 5);
    EXPECT_EQ(GameSave::Data().levelNowList[2], 4);
    EXPECT_EQ(Text("//moneyNumTex"), "5");  // the game scene plays the imported record
    EXPECT_EQ(GameSave::Data().fishInPoorList[5], 1);
    // The record holds a pooled fish and a sign time one hour before the export, so counting that
    // hour as absence would bring up this window.
    reef::Node* offline = Find("//UIOffline(Clone)");
    EXPECT_FALSE(offline && offline->ActiveInHierarchy()) << "the file's age is no time away";
}

}  // namespace
