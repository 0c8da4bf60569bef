// Timer text and typewriter labels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/ui/text_label.h"
#include "ui_widgets/ui_text_timer.h"
#include "ui_widgets/ui_text_type.h"

using namespace reef;

namespace {

// Typewriters made by MakeType share shown and completes, so a test that makes several has to
// clear shown between them. The listener reads label when it fires, which is the newest label by
// then.
class TextWidgetsTest : public ::testing::Test {
  protected:
    TextLabel* MakeLabel(std::string_view text = "") {
        Node* n = Node::Create("label");
        TextLabel* l = n->AddComponent<TextLabel>();
        l->SetText(text);
        return l;
    }
    // A typewriter on a new label that does not retype at creation.
    UITextType* MakeType() {
        Node* n = Node::Create("typed");
        // The node is inactive while the typewriter is set up, so activeAtStart and the listeners
        // are in place before creation runs at the SetActive(true) below.
        n->SetActive(false);
        label = n->AddComponent<TextLabel>();
        auto* t = n->AddComponent<UITextType>();
        t->activeAtStart = false;
        t->OnTyping.AddListener([this] { shown.push_back(label->Text()); });
        t->OnTypeComplete.AddListener([this] { ++completes; });
        n->SetActive(true);
        return t;
    }
    Engine engine;
    TextLabel* label = nullptr;
    std::vector<std::string> shown;  // the label at each typed character
    int completes = 0;
};

TEST_F(TextWidgetsTest, TimeStampsInEachUnit) {
    // 3725.5 s is 1 h, 2 min, 5 s and 500 ms; "min" stops after the minutes, "sec" after the
    // seconds. 86461 s less a day of 86400 leaves 61 s, hence 00:01:01. A unit that is none of the
    // three reads like "sec", and 59.999 s is cut to 59, not rounded up.
    struct Case {
        float t;
        const char* unit;
        const char* text;
    } cases[] = {
        {3725.5f, "ms", "01:02:05:500"}, {3725.5f, "min", "01:02"}, {3725.5f, "sec", "01:02:05"},
        {0.05f, "ms", "00:00:00:050"},   {0.005f, "ms", "00:00:00:05"},
        {86400 + 61, "sec", "00:01:01"},  // hours wrap after a day
        {59.999f, "other", "00:00:59"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UITextTimer::ParseTimeStamp(c.t, c.unit), c.text) << c.t << " " << c.unit;
}

TEST_F(TextWidgetsTest, TimerShowsEachFormAndFiresOnceAtZero) {
    // The percentage is the share that has passed: 2.5 s left of 10 gives 1 - 2.5 / 10, so 75%.
    // The other forms show the time left, which is why 3725.5 can stand beside a target of 10.
    struct Case {
        UITextTimer::TIMER_TYPE type;
        float left;
        const char* text;
    } cases[] = {
        {UITextTimer::PERCENTAGE, 2.5f, "75%"},
        {UITextTimer::INTER, 2.5f, "2"},  // a tie rounds to even
        {UITextTimer::INTER, 3.5f, "4"},
        {UITextTimer::TIMER_MINUTE, 3725.5f, "01:02"},
        {UITextTimer::TIMER_MS, 65.25f, "00:01:05:250"},
    };
    for (const Case& c : cases) {
        TextLabel* l = MakeLabel("-");
        auto* timer = l->GetNode()->AddComponent<UITextTimer>();
        timer->timeType = c.type;
        timer->targetTimer = 10;
        timer->timer = c.left;
        timer->UpdateText();
        EXPECT_EQ(l->Text(), c.text) << c.type;
    }

    TextLabel* l = MakeLabel("-");
    auto* timer = l->GetNode()->AddComponent<UITextTimer>();
    int finished = 0;
    timer->finishEvents.AddListener([&] { ++finished; });
    timer->timeType = UITextTimer::INTER;
    timer->StartTimer(1, "done", "boost");
    EXPECT_EQ(timer->timerTag, "boost");
    EXPECT_EQ(timer->finishLabelString, "done");
    EXPECT_EQ(l->Text(), "-") << "shown from the next frame";
    engine.Step(0.25);
    EXPECT_EQ(l->Text(), "1");
    timer->StartTimer(1, "", "");
    EXPECT_EQ(timer->timerTag, "boost") << "an empty tag keeps the old one";
    // The restarted second has 0.4 s left after this step and runs out in the next one, which
    // fires the event and pauses the timer.
    engine.Step(0.6);
    const std::string last = l->Text();
    engine.Step(0.6);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(timer->isPause);
    EXPECT_EQ(l->Text(), last) << "the label keeps its last value";
    engine.Step(1);
    EXPECT_EQ(finished, 1);
    timer->StopTimer(true);
    EXPECT_EQ(finished, 2);
}

TEST_F(TextWidgetsTest, PercentageOfAnEmptyTargetReadsAsDone) {
    TextLabel* l = MakeLabel();
    auto* timer = l->GetNode()->AddComponent<UITextTimer>();
    // A plain division would be 0 / 0 here; 1 is the result expected instead, and the label
    // follows it.
    timer->targetTimer = 0;
    timer->timer = 0;
    EXPECT_EQ(timer->getPercentage(), 1);
    timer->timeType = UITextTimer::PERCENTAGE;
    timer->UpdateText();
    EXPECT_EQ(l->Text(), "100%");
}

TEST_F(TextWidgetsTest, ATimerStartsAtCreationAndIsFoundByTagOnActiveNodes) {
    Node* root = Node::Create("root");
    Node* a = Node::Create("a", root);
    Node* b = Node::Create("b", root);
    a->AddComponent<TextLabel>();
    // This timer comes first in tree order and has the same tag, so a search that ignored the
    // active state would return it.
    auto* hidden = a->AddComponent<UITextTimer>();
    hidden->timerTag = "chest";
    a->SetActive(false);
    b->SetActive(false);
    b->AddComponent<TextLabel>();
    // Added while its node is inactive: activeAtStart and targetTimer must be set before creation
    // runs, which then starts the timer at 5.
    auto* shownTimer = b->AddComponent<UITextTimer>();
    shownTimer->timerTag = "chest";
    shownTimer->activeAtStart = true;
    shownTimer->targetTimer = 5;
    b->SetActive(true);
    EXPECT_FALSE(shownTimer->isPause);
    EXPECT_EQ(shownTimer->timer, 5);
    EXPECT_EQ(UITextTimer::Find(root, "chest"), shownTimer) << "the inactive one is skipped";
    EXPECT_EQ(UITextTimer::Find(root, "none"), nullptr);
    EXPECT_EQ(UITextTimer::Find(b, "chest"), shownTimer) << "the node itself counts";
}

TEST_F(TextWidgetsTest, SpeedTagsSetThePaceAndAreNeverShown) {
    UITextType* t = MakeType();
    // The first character is typed inside SetText. The tag sets 0.2 s a character, so "i" is
    // missing at 0.15 s and there at 0.25 s, and completion waits another 0.2 s, passed by 0.5 s.
    t->SetText("[speed=0.2]Hi", 0);
    EXPECT_EQ(t->_finalText, "Hi");
    EXPECT_EQ(shown, (std::vector<std::string>{"H"}));
    engine.Step(0.15);
    EXPECT_EQ(shown.size(), 1u);
    engine.Step(0.1);
    EXPECT_EQ(shown, (std::vector<std::string>{"H", "Hi"}));
    EXPECT_EQ(completes, 0) << "the pause after the last character comes first";
    engine.Step(0.25);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(t->IsSkipable());
    EXPECT_EQ(label->Text(), "Hi");
}

TEST_F(TextWidgetsTest, TagsStayWellFormedWhileTyping) {
    // A recognised tag is shown with its closing tag from its first character on. <size=x> is not
    // taken as a tag and is typed out sign by sign, while [12345x] appears at once along with the
    // character after it. 鱼 takes several bytes in UTF-8 but is one step.
    struct Case {
        const char* text;
        std::vector<std::string> steps;
    } cases[] = {
        {"<b>Hi</b>", {"<b>H</b>", "<b>Hi</b>"}},
        {"<color=#FF0000FF>A</color>", {"<color=#FF0000FF>A</color>"}},
        {"<size=40>B</size>!", {"<size=40>B</size>", "<size=40>B</size>!"}},
        {"<size=x>", {"<", "<s", "<si", "<siz", "<size", "<size=", "<size=x", "<size=x>"}},
        {"[12345x]y", {"[12345x]y"}},
        {"鱼<i>好</i>", {"鱼", "鱼<i>好</i>"}},
        {"a[speed=bad]b", {"a", "ab"}},
    };
    for (const Case& c : cases) {
        UITextType* t = MakeType();
        shown.clear();
        t->SetText(c.text, 0.01f);
        engine.RunSeconds(0.5);
        EXPECT_EQ(shown, c.steps) << c.text;
        EXPECT_FALSE(t->IsSkipable()) << c.text;
    }
}

TEST_F(TextWidgetsTest, ASpeedTagThatDoesNotReadFallsBackToTheDefaultPace) {
    UITextType* t = MakeType();
    t->SetText("a[speed=bad]bc", 1);
    EXPECT_EQ(t->_defaultSpeed, 1);
    // "a" appears at once and the wait after it still uses 1 s. The fallback pace applies from the
    // wait after "b", so "c" needs just 0.05 s.
    engine.Step(1.01);
    ASSERT_EQ(shown.size(), 2u);
    engine.Step(0.06);
    EXPECT_EQ(shown.size(), 3u) << "0.05 s a character after the bad tag";
}

TEST_F(TextWidgetsTest, SkippingShowsTheWholeTextAndRunsOnlyTheCallback) {
    UITextType* t = MakeType();
    int callbacks = 0;
    t->SetText("[speed=1]long text", 0);
    t->SetOnComplete([&] { ++callbacks; });
    EXPECT_TRUE(t->IsSkipable());
    t->SkipTypeText();
    EXPECT_EQ(label->Text(), "long text");
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(completes, 0);
    EXPECT_FALSE(t->IsSkipable());
    // At one character a second, a routine still running would put a shorter text back on the
    // label within this time.
    engine.RunSeconds(3);
    EXPECT_EQ(label->Text(), "long text") << "the stopped routine types no more";
}

TEST_F(TextWidgetsTest, ATextWithoutCharactersCompletesInsideSetText) {
    UITextType* t = MakeType();
    int callbacks = 0;
    // Set before SetText here, since a text with nothing to type finishes before SetText returns.
    t->SetOnComplete([&] { ++callbacks; });
    t->SetText("<b></b>", 0);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(callbacks, 1);
    EXPECT_FALSE(t->IsSkipable());
    EXPECT_EQ(label->Text(), "");

    // Through the utility the new callback is stored only after typing, so it misses it.
    int late = 0;
    UITextTypeUtility::TypeText(label, "", 0, [&] { ++late; });
    EXPECT_EQ(late, 0);
    EXPECT_EQ(callbacks, 2) << "the old callback ran for it";
    // "x" has a pause after it, so this callback is stored in time to be run. late is 1, not 2: it
    // replaces the callback left by the call before.
    UITextTypeUtility::TypeText(label, "x", 0, [&] { ++late; });
    engine.RunSeconds(0.2);
    EXPECT_EQ(late, 1);
}

TEST_F(TextWidgetsTest, AddedAtRunTimeItRetypesTheEarlierTextAfterItsDelay) {
    TextLabel* l = MakeLabel("old");
    // The utility adds a typewriter, whose creation takes "old" as the text to retype after a
    // delay. "new" is complete at 0.05 s, and the retyping has overwritten it by 0.55 s.
    UITextTypeUtility::TypeText(l, "new", 0.01f, nullptr);
    auto* t = l->GetNode()->GetComponent<UITextType>();
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(UITextTypeUtility::IsSkipable(l));
    engine.RunSeconds(0.05);
    EXPECT_EQ(l->Text(), "new");
    engine.RunSeconds(0.5);
    EXPECT_EQ(l->Text(), "old") << "the retyping replaces the text given meanwhile";
    EXPECT_FALSE(UITextTypeUtility::IsSkipable(l));
}

TEST_F(TextWidgetsTest, ReplaceSpeedRemovesEveryTag) {
    EXPECT_EQ(UITextType::ReplaceSpeed("a[speed=1]b[speed=2]c"), "abc");
    // Without a closing bracket, the text is removed from the tag to its end.
    EXPECT_EQ(UITextType::ReplaceSpeed("a[speed=1"), "a");
    EXPECT_EQ(UITextType::ReplaceSpeed("[x]"), "[x]");
}

}  // namespace
