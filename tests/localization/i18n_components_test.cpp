/*
 * Checks that the components tying a label, image, sprite, frame list or audio source to the
 * current language show the right content at set-up and after the language changes. A typical case
 * fills in the target, lets the language component take over that starting look, then calls
 * setLanguage and reads the target back. Building order matters, because keys and defaults come
 * from what the target holds at set-up. The I18N instance carries its language from one loop round
 * to the next, so the loops set it to a known value again.
 */
#include <gtest/gtest.h>

#include "i18n_fixture.h"
#include "localization/i18n_assets.h"
#include "localization/i18n_text.h"
#include "platform/core/log.h"
#include "platform/core/node.h"
#include "platform/services/sprite.h"
#include "platform/ui/rect_layout.h"

using namespace BrinUtils::I18n;
using reef::Node;
using reef::TextAnchor;
using reef::TextLabel;

namespace {

class I18NComponentsTest : public I18nFixture {
  protected:
    I18N* i18n = nullptr;
    // The base set-up has to come first, as it creates the folder and the store written to here.
    // The word file and the stored "ZH" must both be there before Start, which loads the texts and
    // picks the language.
    void SetUp() override {
        I18nFixture::SetUp();
        Config(kWords);
        reef::Settings::SetString(I18N::GAME_LANG, "ZH");
        i18n = Start();
    }
    // A label showing `text`, then its I18NText (set up by `prepare` before it is enabled).
    template <class F = void (*)(I18NText&)>
    std::pair<TextLabel*, I18NText*> Label(const std::string& text, F prepare = [](I18NText&) {},
                                           bool active = true) {
        // The node stays off while it is built, so I18NText is not set up until text, size,
        // alignment and the fields changed by `prepare` are in place. With `active` false it is
        // returned without having been set up. Size 25 and MiddleLeft are the starting look that
        // the font tests calculate from.
        Node* n = Node::Create("label");
        n->SetActive(false);
        auto* label = n->AddComponent<TextLabel>();
        label->SetText(text);
        label->SetFontSize(25);
        label->SetAlignment(TextAnchor::MiddleLeft);
        auto* t = n->AddComponent<I18NText>();
        prepare(*t);
        if (active) n->SetActive(true);
        return {label, t};
    }
};

// A custom key wins over the label's text and is trimmed: "  remain \t" gives "remain". Otherwise
// the key is the shown text with its $ signs taken out, so "$st$art$" gives "start".
TEST_F(I18NComponentsTest, KeyComesFromTheLabelOrTheCustomKey) {
    struct Case {
        const char* shown;
        const char* customKey;
        const char* key;
        const char* zh;
        const char* en;
    };
    const Case cases[] = {
        {"$start", "", "start", "开始", "Start"},
        {"$st$art$", "", "start", "开始", "Start"},
        {"start", "", "start", "开始", "Start"},
        {"开始", "", "开始", "", ""},  // the text itself is the key; no table has it
        {"anything", "  remain \t", "remain", "今日剩余{0}次", "{0} left today"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        // The round before left EN on, and the first expectation needs ZH.
        i18n->setLanguage(LanguageCode::ZH);
        auto [label, t] = Label(c.shown, [&](I18NText& t) { t._customKey = c.customKey; });
        EXPECT_EQ(t->Key(), c.key);
        // A key found in no table empties the label, as the "开始" row shows, instead of leaving the
        // old text standing. Without parameters {0} stays in the text.
        EXPECT_EQ(label->Text(), c.zh);
        i18n->setLanguage(LanguageCode::EN);
        EXPECT_EQ(label->Text(), c.en) << "the label follows the language at once";
        Node::DestroyImmediate(label->GetNode());
    }
}

// The component keeps its parameters: the language change fills the EN text with the "3" given
// earlier. SetParams and SetKey rewrite the label themselves, with no language event needed.
TEST_F(I18NComponentsTest, ParametersAndKeysSetByCode) {
    auto [label, t] = Label("$remain", [](I18NText& t) { t._params = {"20"}; });
    EXPECT_EQ(label->Text(), "今日剩余20次");
    t->SetParams({"3"});
    EXPECT_EQ(label->Text(), "今日剩余3次");
    i18n->setLanguage(LanguageCode::EN);
    EXPECT_EQ(label->Text(), "3 left today");
    // The cell holds a backslash followed by n, which comes out as a real line break.
    t->SetKey("multi");
    EXPECT_EQ(label->Text(), "one\ntwo");
}

TEST_F(I18NComponentsTest, DisabledLabelsFollowAndDestroyedOnesUnsubscribe) {
    auto [label, t] = Label("$start");
    // Switched off after set-up, so the listener already exists and must outlast the switch.
    label->GetNode()->SetActive(false);
    i18n->setLanguage(LanguageCode::EN);
    EXPECT_EQ(label->Text(), "Start") << "subscribed while disabled";
    Node::DestroyImmediate(label->GetNode());
    i18n->setLanguage(LanguageCode::ZH);  // would reach a destroyed component if still subscribed
    SUCCEED();
}

// The shown template's label already reads "开始" when it is copied, and that text is no key in the
// tables. Its copy therefore has to take over the key "start" instead of working it out from the
// label again. The hidden template still reads "$start", from which a key can be taken when its
// copy is enabled.
TEST_F(I18NComponentsTest, CopiesOfATemplateKeepTheKey) {
    // A template that was shown (set up, text translated) and one that never was.
    auto [shown, shownText] = Label("$start");
    auto [hidden, hiddenText] = Label("$start", [](I18NText&) {}, false);
    for (Node* tmpl : {shown->GetNode(), hidden->GetNode()}) {
        Node* copy = Node::Instantiate(*tmpl);
        copy->SetActive(true);
        auto* t = copy->GetComponent<I18NText>();
        EXPECT_EQ(t->Key(), "start");
        EXPECT_TRUE(t->Initialized());
        i18n->setLanguage(LanguageCode::EN);
        EXPECT_EQ(copy->GetComponent<TextLabel>()->Text(), "Start");
        // Also puts ZH back for the second template.
        i18n->setLanguage(LanguageCode::ZH);
        EXPECT_EQ(copy->GetComponent<TextLabel>()->Text(), "开始");
    }
}

TEST_F(I18NComponentsTest, FontSettings) {
    // onlyChangeFont: text stays, fonts change; the 10 % offset on 25 gives 27.
    I18NFonts en{.lang = LanguageCode::EN, .font = "Sans", .customFontSizeOffset = true,
                 .fontSizeOffsetPercent = 10, .customAlignment = true,
                 .alignment = TextAlignment::Right};
    auto [label, t] = Label("$start", [&](I18NText& t) {
        t._onlyChangeFont = true;
        t._fonts = {en};
    });
    EXPECT_EQ(label->Text(), "$start");
    // The label was set up in ZH, where the EN entry does not apply yet. On the change, 25 plus 10
    // % is 27.5 and the fraction is dropped; MiddleLeft becomes MiddleRight.
    i18n->setLanguage(LanguageCode::EN);
    EXPECT_EQ(label->Text(), "$start");
    EXPECT_EQ(label->FontSize(), 27);
    EXPECT_EQ(label->FontName(), "Sans");
    EXPECT_EQ(label->Alignment(), TextAnchor::MiddleRight);

    // dontOverwrite blocks the shared font event but not its own (forced) entry.
    I18NFonts shared{.lang = LanguageCode::ZH, .font = "Shared", .customLineSpacing = true,
                     .lineSpacing = 2};
    // Given while EN is on, so the ZH entry has no effect until the change below. The two labels
    // differ in _dontOverwrite alone, which makes `open` the control for `guarded`.
    i18n->SetCustomFonts(true, {shared});
    auto [guarded, g] = Label("$start", [&](I18NText& t) { t._dontOverwrite = true; });
    auto [open, o] = Label("$start");
    i18n->setLanguage(LanguageCode::ZH);
    EXPECT_EQ(guarded->FontName(), "");
    EXPECT_EQ(open->FontName(), "Shared");
    EXPECT_FLOAT_EQ(open->LineSpacing(), 2);
    i18n->setLanguage(LanguageCode::EN);  // EN has no shared entry: the defaults come back
    EXPECT_EQ(open->FontName(), "");
    EXPECT_FLOAT_EQ(open->LineSpacing(), 1);
    i18n->SetCustomFonts(false, {});
}

// Left and Right swap sides within the same band: UpperRight with Left gives UpperLeft. A label
// that starts centred stays centred, and asking for Center changes nothing, so LowerRight stays
// LowerRight.
TEST_F(I18NComponentsTest, CustomAlignmentKeepsTheVerticalBand) {
    struct Case {
        TextAnchor start;
        TextAlignment alignment;
        TextAnchor expected;
    };
    const Case cases[] = {
        {TextAnchor::MiddleCenter, TextAlignment::Left, TextAnchor::MiddleCenter},
        {TextAnchor::MiddleCenter, TextAlignment::Right, TextAnchor::MiddleCenter},
        {TextAnchor::MiddleLeft, TextAlignment::Right, TextAnchor::MiddleRight},
        {TextAnchor::UpperRight, TextAlignment::Left, TextAnchor::UpperLeft},
        {TextAnchor::LowerLeft, TextAlignment::Right, TextAnchor::LowerRight},
        {TextAnchor::LowerRight, TextAlignment::Center, TextAnchor::LowerRight},
        {TextAnchor::UpperCenter, TextAlignment::Right, TextAnchor::UpperCenter},
    };
    i18n->setLanguage(LanguageCode::ZH);
    for (const Case& c : cases) {
        auto [label, t] = Label("$start", [&](I18NText& t) {
            // `prepare` runs after Label has set MiddleLeft, so this value replaces it before
            // set-up.
            t.GetNode()->GetComponent<TextLabel>()->SetAlignment(c.start);
            I18NFonts en;
            en.lang = LanguageCode::EN;
            en.customAlignment = true;
            en.alignment = c.alignment;
            t._fonts = {en};
        });
        i18n->setLanguage(LanguageCode::EN);
        EXPECT_EQ(label->Alignment(), c.expected) << static_cast<int>(c.start);
        Node::DestroyImmediate(label->GetNode());
        // ZH has no entry, so the next label is set up with its own alignment before the EN entry
        // acts on it.
        i18n->setLanguage(LanguageCode::ZH);
    }
}

// A new node is active, so set-up is tried within AddComponent and fails for want of a label.
// Initialized stays false, and the next enable tries again.
TEST_F(I18NComponentsTest, MissingLabelIsWarnedAndRetried) {
    reef::LogCapture log;
    Node* n = Node::Create("bare");
    auto* t = n->AddComponent<I18NText>();
    EXPECT_FALSE(t->Initialized());
    EXPECT_TRUE(log.Contains(reef::LogLevel::Warning, "bare: Text component was not found!"));
    // Switching off and on gives the second attempt. The label gets its text in between, so that
    // the key can be read from it.
    n->SetActive(false);
    n->AddComponent<TextLabel>()->SetText("$start");
    n->SetActive(true);
    EXPECT_TRUE(t->Initialized());
    EXPECT_EQ(n->GetComponent<TextLabel>()->Text(), "开始");
}

// Builds a sprite with just a name and sizes, enough for swaps compared by pointer. Native size
// and rect agree, so sizing gives the same result whichever of them is read.
std::shared_ptr<const reef::Sprite> Picture(const char* name, float w, float h) {
    auto s = std::make_shared<reef::Sprite>();
    s->name = name;
    s->nativeSize = {w, h};
    s->rect = {0, 0, static_cast<int>(w), static_cast<int>(h)};
    return s;
}

// The EN picture is 200 by 50, a ratio of 4, in a box of 80 by 100. Keeping the height gives a
// width of 100 * 4 = 400; keeping the width gives a height of 80 / 4 = 20. NONE leaves the box
// alone.
TEST_F(I18NComponentsTest, ImageSwapAndSizing) {
    auto zhPic = Picture("zh", 50, 50), enPic = Picture("en", 200, 50);
    struct Case {
        I18NImage::SIZE_MODE mode;
        reef::Vec2 expected;
    };
    const Case cases[] = {
        {I18NImage::SIZE_MODE::NONE, {80, 100}},
        {I18NImage::SIZE_MODE::NATIVE_SIZE, {200, 50}},
        {I18NImage::SIZE_MODE::KEEP_HEIGHT, {400, 100}},
        {I18NImage::SIZE_MODE::KEEP_WIDTH, {80, 20}},
    };
    for (const Case& c : cases) {
        i18n->setLanguage(LanguageCode::ZH);
        Node* n = Node::Create("img");
        reef::RectLayout::GetOrAdd(n)->Place({0.5f, 0.5f}, {0, 0}, {80, 100});
        auto* img = n->AddComponent<reef::Image>();
        img->SetSprite(zhPic);
        // The node is active, so the picture present now is recorded as the default, and SetSprite
        // must come before this. Records added afterwards still count, because they are looked up
        // at the language change.
        auto* swap = n->AddComponent<I18NImage>();
        swap->sizeMode = c.mode;
        swap->_images = {{LanguageCode::EN, enPic}};
        EXPECT_EQ(swap->_defaultImage, zhPic);
        i18n->setLanguage(LanguageCode::EN);
        EXPECT_EQ(img->GetSprite(), enPic);
        EXPECT_FLOAT_EQ(n->GetComponent<reef::RectLayout>()->Width(), c.expected.x);
        EXPECT_FLOAT_EQ(n->GetComponent<reef::RectLayout>()->Height(), c.expected.y);
        i18n->setLanguage(LanguageCode::TW);
        EXPECT_EQ(img->GetSprite(), zhPic) << "a language without a record shows the default";
        Node::DestroyImmediate(n);
    }
}

// Three swaps share one node, each with its own target. EN replaces sprite a by b and two frames
// by three; ZH has no record for either and brings the defaults back.
TEST_F(I18NComponentsTest, OtherSwapsAndEmptyRecords) {
    auto a = Picture("a", 10, 10), b = Picture("b", 10, 10);
    Node* n = Node::Create("swaps");
    auto* renderer = n->AddComponent<reef::SpriteRenderer>();
    renderer->sprite = a;
    auto* frames = n->AddComponent<UIFrameIndex>();
    frames->sprites = {a, a};
    auto* source = n->AddComponent<reef::AudioSource>();
    auto clip = std::make_shared<reef::AudioClip>();
    auto* sprite = n->AddComponent<I18NSprite>();
    auto* frameSwap = n->AddComponent<I18NFrameIndex>();
    auto* sound = n->AddComponent<I18NAudioSource>();
    n->SetActive(false);
    sprite->_sprites = {{LanguageCode::EN, b}};
    frameSwap->_spritesList = {{LanguageCode::EN, {b, b, b}}};
    n->SetActive(true);
    i18n->setLanguage(LanguageCode::EN);
    EXPECT_EQ(renderer->sprite, b);
    EXPECT_EQ(frames->sprites.size(), 3u);
    EXPECT_EQ(source->Clip(), nullptr) << "no records: the target is never touched";
    // Records given to a component that is already running take effect at the next language
    // change.
    sound->_clips = {{LanguageCode::ZH, clip}};
    i18n->setLanguage(LanguageCode::ZH);
    EXPECT_EQ(source->Clip(), clip);
    EXPECT_FALSE(source->IsPlaying()) << "the clip is set, not played";
    EXPECT_EQ(renderer->sprite, a);
    EXPECT_EQ(frames->sprites.size(), 2u);
}

}  // namespace

TEST_F(I18NComponentsTest, CustomFontsGivenLaterReachLabelsAlreadyUp) {
    // The game's kind of settings: only the font name per language, nothing else touched.
    i18n->setLanguage(LanguageCode::EN);
    auto [label, t] = Label("$start", [](I18NText& t) {
        t.GetNode()->GetComponent<TextLabel>()->SetStyle(reef::FontStyle::Bold);
    });
    // Set-up has already recorded the default spacing, so restoring the recorded look would lose
    // this 1.25.
    label->SetLineSpacing(1.25f);  // changed by code after set-up
    // Both languages have an entry, and neither switches on spacing, size or alignment, so those
    // stay as they are. A language without an entry would bring back the recorded defaults, as
    // FontSettings shows with its spacing of 1.
    i18n->SetCustomFonts(true, {{.lang = LanguageCode::ZH, .font = ""},
                                {.lang = LanguageCode::EN, .font = "Latin"}});
    EXPECT_EQ(label->FontName(), "Latin") << "applied at once";
    auto [later, l] = Label("$start");
    EXPECT_EQ(later->FontName(), "Latin") << "and to labels set up after";
    i18n->setLanguage(LanguageCode::ZH);
    EXPECT_EQ(label->FontName(), "");
    EXPECT_EQ(label->Style(), reef::FontStyle::Bold);
    EXPECT_FLOAT_EQ(label->LineSpacing(), 1.25f) << "a Chinese entry restores nothing else";
    EXPECT_EQ(label->Text(), "开始");
    i18n->SetCustomFonts(false, {});
}
