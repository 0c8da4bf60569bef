/*
 * Boots the game scene on an in-memory store and a manual wall clock, then plays it by calling the
 * scene's own handlers. Start resets process-wide state (settings, save, tables, scene registry)
 * and the destructor clears it again, so only one SimGame should live at a time. Time passes
 * through Step, which Run repeats, or jumps in LeaveAndReturn while a blank scene is loaded.
 * Actions look the screen up afresh, because reopening the game replaces it, and do nothing
 * without one. Lap income reaches the counters through a static listener that finds its game in
 * s_current.
 */
#include "sim_game.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>

#include "core_utils/my_random.h"
#include "data_tables/csv_helper.h"
#include "events/global_event.h"
#include "game_state/config_manager.h"
#include "game_state/content_check.h"
#include "game_state/game_save.h"
#include "game_windows/ui_coin_fish.h"
#include "game_windows/ui_get_rp.h"
#include "game_windows/ui_offline.h"
#include "game_windows/ui_unlock.h"
#include "game_state/fish_item.h"
#include "main_screen/speed_up.h"
#include "main_screen/ui_game_main.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/services/resources.h"
#include "platform/services/settings.h"
#include "platform/ui/button.h"
#include "scenes/game_scenes.h"
#include "ui_widgets/ui_switch_child.h"
#include "window_framework/ui_manager.h"
#include "window_framework/ui_pop_animate.h"

using BrinEvents::GlobalEvent;

namespace {

constexpr const char* kAwayScene = "sim-away";

// Reads a fish table file the way the game reads its own, so a bad table is refused here
// rather than half-loaded. Empty on success.
std::string LoadFishTable(const std::string& file) {
    std::optional<std::string> text = reef::Resources::ReadWholeFile(file);
    if (!text) return "cannot read the fish table " + file;
    FishTableRead read = ReadFishTable(*text, file);
    if (!read.problems.empty()) return read.problems.front();
    if (read.rows.empty()) return "the fish table " + file + " has no rows";
    // Reached only once the file has passed every check, so a refused table leaves ConfigManager
    // as it was. Unloading has to come before the assignment, or it would drop the new rows.
    ConfigManager::Unload();
    ConfigManager::fishData = std::move(read.rows);
    ConfigManager::hasLoaded = true;  // the scene's manager keeps these rows
    return "";
}

// The active window of type T among the window manager's children, or null (unlike
// UIManager::GetWindow, never makes one).
template <class T>
T* ShownWindow() {
    UIManager* ui = UIManager::Instance();
    if (!ui) return nullptr;
    // Inactive windows and those already marked for destruction are passed over, so a window that
    // is closing is not answered twice.
    for (const auto& child : ui->GetNode()->Children())
        if (child->ActiveInHierarchy() && !child->IsPendingDestroy())
            if (T* w = child->GetComponent<T>()) return w;
    return nullptr;
}

}  // namespace

std::unique_ptr<SimGame> SimGame::Start(const SimSetup& setup, std::string& error) {
    // Written as a negated comparison so that NaN is refused too; Run could not advance with such
    // a step.
    if (!(setup.step > 0)) {
        error = "the step must be above 0 seconds";
        return nullptr;
    }
    if (!setup.contentDir.empty()) reef::Resources::SetRoot(setup.contentDir);
    // One file stands in for the whole content folder: only its presence is tested, before the
    // store and the save are reset.
    if (!std::filesystem::exists(std::filesystem::path(reef::Resources::Root()) / "atlas" / "ui.json")) {
        error = "no game content in " + reef::Resources::Root() + " (build the fm_content target, or pass --content)";
        return nullptr;
    }
    // A fresh game: an empty in-memory store, no table or save of an earlier run.
    reef::Settings::OpenInMemory();
    GameSave::Destroy();
    ConfigManager::Unload();
    BrinUtils::EasyCSV::CsvHelper::Clear();
    if (!setup.fishTable.empty()) {
        error = LoadFishTable(setup.fishTable);
        if (!error.empty()) return nullptr;
    }
    // The seeding of --seed: the engine's generator, then the game's own.
    reef::Random::Seed(setup.seed);
    SeedGameRandom(setup.seed);
    reef::WallClock::SetManual(setup.start);
    reef::SceneRegistry::Clear();
    RegisterGameScenes();
    reef::SceneRegistry::Register(kAwayScene, [](reef::Scene&) {});

    // The constructor is private, which rules out std::make_unique here.
    std::unique_ptr<SimGame> game(new SimGame);
    game->setup_ = setup;
    game->engine_ = std::make_unique<reef::Engine>();
    game->engine_->SetFixedStep(setup.step);
    // Set before OpenGame, whose first step may already report a lap.
    s_current = game.get();
    GlobalEvent::Addlistener("AddCoinToEnd", &SimGame::OnLap);
    reef::Settings::SetInt("agree", 1);  // consent given: straight into the game scene
    game->OpenGame();
    return game;
}

SimGame::~SimGame() {
    GlobalEvent::Removelistener("AddCoinToEnd", &SimGame::OnLap);
    if (s_current == this) s_current = nullptr;
    // The engine goes while the save, tables and settings still exist, because closing the game
    // scene can still write the leave time.
    engine_.reset();
    reef::SceneRegistry::Clear();
    reef::WallClock::UseSystem();
    GameSave::Destroy();
    ConfigManager::Unload();
    BrinUtils::EasyCSV::CsvHelper::Clear();
    reef::Settings::Close();
}

// Each opening costs one step: with the default step a new game starts at Elapsed() 0.25, and
// LeaveAndReturn(3600) adds 3600.25. The tap flags are dropped because they describe the screen
// that was just replaced.
void SimGame::OpenGame() {
    engine_->LoadScene("Game");
    chestTapped_ = coinFishTapped_ = false;
    Step();  // every component has started before the first action
}

void SimGame::OnLap(int level) {
    // Heard before the screen credits the lap: the amount is the one it is about to pay.
    SimGame* g = s_current;
    UIGameMain* s = g ? g->Screen() : nullptr;
    if (s) g->counters.lapCoins += s->LapAmount(level);
}

void SimGame::Step() {
    engine_->Step(setup_.step);
    elapsed_ += setup_.step;
    if (UIGameMain* s = Screen()) {
        // Each flag is held until the game shows that it took the tap. From then on isComposing,
        // or the missing coin fish, blocks a further tap by itself.
        if (chestTapped_ && s->isComposing) chestTapped_ = false;
        if (coinFishTapped_ && !s->isHaveCoinFish) coinFishTapped_ = false;
    }
}

void SimGame::Run(double seconds) {
    // The slack absorbs rounding: ten additions of 0.1 give 0.9999999999999999, which would
    // otherwise cost an eleventh step. Steps are whole, so Run(0.3) at a step of 0.25 advances
    // 0.5.
    const double end = elapsed_ + seconds - 1e-9;
    while (elapsed_ < end) Step();
}

void SimGame::LeaveAndReturn(double seconds) {
    // Closing the game scene disables the game controller, which writes the leave time.
    engine_->LoadScene(kAwayScene);
    // The clock may jump only after the game scene has closed; moved earlier, the leave time would
    // already include the absence and no time away would be left.
    reef::WallClock::Advance(seconds);
    elapsed_ += seconds;
    OpenGame();  // the start-up decides on the offline window as after a real restart
    if (UIOffline* w = ShownWindow<UIOffline>()) {
        counters.offlineClaims += 1;
        // Read before the click, and doubled to match the button pressed next: a CoinNum() of 500
        // is counted as 1000.
        counters.offlineCoins += 2 * w->CoinNum();
        w->ClickDoubleGetBtn();
    }
}

UIGameMain* SimGame::Screen() const {
    UIManager* ui = UIManager::Instance();
    return ui ? ShownWindow<UIGameMain>() : nullptr;
}

const SaveData& SimGame::Save() const { return GameSave::Data(); }

bool SimGame::Buy() {
    UIGameMain* s = Screen();
    if (!s || Save().coins < BuyPrice()) return false;  // a short purchase would open the gift
    s->ClickButtonDown("buy");
    return true;
}

void SimGame::Drop(int from, int to) {
    UIGameMain* s = Screen();
    fishItem* a = s ? s->Cell(from) : nullptr;
    fishItem* b = s ? s->Cell(to) : nullptr;
    if (!a || !b || a->level < 0) return;
    // Decided before the dispatch, since the handler may change both cells. A fish dropped on its
    // own cell has equal levels but is no merge, and a target with a negative level cannot match.
    const bool merge = a->level == b->level && from != to;
    GlobalEvent::Dispatcher("OnDragEnd", a, b);
    if (merge) counters.merges += 1;
}

void SimGame::Sell(int cell) {
    UIGameMain* s = Screen();
    fishItem* f = s ? s->Cell(cell) : nullptr;
    if (f && f->level >= 0) GlobalEvent::Dispatcher("OnDragToDelete", f);
}

void SimGame::ToPool(int cell) {
    UIGameMain* s = Screen();
    if (fishItem* f = s ? s->Cell(cell) : nullptr) s->OnClickOutBtn(f);
}

void SimGame::FromPool(int cell) {
    UIGameMain* s = Screen();
    // Only a cell marked as in the pool is passed on; ToPool makes no such check.
    if (fishItem* f = s ? s->Cell(cell) : nullptr; f && Save().levelNowList[cell] == kCellInPool) s->OnClickBackBtn(f);
}

bool SimGame::TapChest() {
    UIGameMain* s = Screen();
    if (!s || chestTapped_ || s->isComposing) return false;
    UISwitchChild* box = s->boxBtn.Get();
    if (!box || !box->GetNode()->ActiveInHierarchy() || Save().levelNowList[s->boxIndex] != kCellOccupied) return false;
    // Stops a second tap, and a second count, of the same chest until Step sees the composing
    // begin.
    chestTapped_ = true;
    counters.chests += 1;
    s->ClickBoxBtn();
    return true;
}

bool SimGame::TapCoinFish() {
    UIGameMain* s = Screen();
    if (!s || coinFishTapped_ || !s->isHaveCoinFish) return false;
    reef::Node* btn = s->coinFishBtn.Get();
    if (!btn || !btn->ActiveInHierarchy() || Save().levelNowList[s->coinFishIndex] != kCellOccupied) return false;
    // The coin fish is not counted here but in AnswerWindows, when its window pays.
    coinFishTapped_ = true;
    s->ClickCoinFishBtn();
    return true;
}

bool SimGame::SpeedUp() {
    UIGameMain* s = Screen();
    speedUp* sp = s ? s->speedItem.Get() : nullptr;
    if (!sp || sp->isSpeedUp) return false;
    sp->ClickButton();
    return true;
}

void SimGame::AnswerWindows() {
    if (UIUnlock* w = ShownWindow<UIUnlock>()) w->ClickGetBtn();
    // Each window is looked up after the previous click, so one opened by that click is seen. A
    // coin fish window showing no coins is left alone and not counted. The offline window is
    // handled in LeaveAndReturn.
    if (UICoinFish* w = ShownWindow<UICoinFish>(); w && w->Coins() > 0) {
        counters.coinFish += 1;
        w->ClickGetBtn();
    }
    if (UIGetRp* w = ShownWindow<UIGetRp>()) w->ClickGetBtn();
}

double SimGame::BuyPrice() const {
    UIGameMain* s = Screen();
    // Without a screen the price of level 0 is given.
    return ConfigManager::GetFishDataForIndex(s ? s->buyLevel : 0).price;
}

// unLockLevel counts from 0, so a stored 9 is LV.10.
int SimGame::BestLevel() const { return Save().unLockLevel + 1; }

int SimGame::Dragons() const {
    int n = 0;
    for (int c : Save().dragonNumList) n += c;
    return n;
}

double SimGame::IncomePerSecond() const {
    double sum = 0;
    for (int level : Save().fishInPoorList)
        if (level >= 0) sum += ConfigManager::GetFishDataForIndex(level).reward;
    return sum;
}
