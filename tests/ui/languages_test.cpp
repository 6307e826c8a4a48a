// The language of the game's pictures: chosen from the system's preferred locales or in the
// settings, each language's pictures read from its own folder first.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/sprite.h"
#include "state/languages.h"
#include "support/game_fixture.h"

namespace {

using Languages = testing_support::GameTest;

// The locales are taken in order and the first one the game speaks decides. With {"fr-FR",
// "zh-CN", "en"} French is passed over and Chinese wins before English is reached, while {"de",
// "en-GB", "zh-CN"} stops at English. An empty list, or one with no match, falls back to English.
TEST(LanguageForLocales, TakesTheFirstLanguageTheGameSpeaks) {
    struct Case {
        std::vector<std::string> locales;
        Language expected;
    };
    // Letter case, the separator and what follows the language make no difference: "ZH-tw" and
    // "zh_Hans_SG" both count as Chinese. The language part must match whole, so "zhx" does not
    // pass for "zh".
    const Case cases[] = {
        {{}, kEnglish},
        {{"en-US"}, kEnglish},
        {{"zh-CN"}, kSimplifiedChinese},
        {{"zh_Hans_SG"}, kSimplifiedChinese},
        {{"ZH-tw"}, kSimplifiedChinese},
        {{"zh"}, kSimplifiedChinese},
        {{"fr-FR", "zh-CN", "en"}, kSimplifiedChinese},
        {{"de", "en-GB", "zh-CN"}, kEnglish},
        {{"fr", "ja"}, kEnglish},
        {{"zhx"}, kEnglish},
    };
    for (const Case& c : cases) {
        std::string name;
        for (const auto& l : c.locales)
            name += l + " ";
        EXPECT_EQ(LanguageForLocales(c.locales), c.expected) << name;
    }
}

// The paths of every picture shown on the running scene.
std::vector<std::string> PicturePaths() {
    std::vector<std::string> paths;
    // A std::function, because the lambda has to call itself by name to go down the tree.
    std::function<void(const engine::Node&)> walk = [&](const engine::Node& n) {
        // A sprite may have no texture, and asking it for a path would then go through a null
        // pointer.
        if (const auto* s = dynamic_cast<const engine::Sprite*>(&n); s && s->texture())
            paths.push_back(s->texture()->path());
        for (const auto& kid : n.children())
            walk(*kid);
    };
    walk(*engine::director().runningScene());
    return paths;
}

// The slashes on both sides make this match a whole folder name and not part of a longer one. A
// picture shown twice counts twice.
int InFolder(const std::vector<std::string>& paths, const std::string& folder) {
    int n = 0;
    for (const auto& p : paths)
        n += p.find("/" + folder + "/") != std::string::npos;
    return n;
}

TEST_F(Languages, AChineseLocaleShowsTheChinesePicturesAndTheLevelPlaysAlike) {
    sim::Options zh;
    zh.locales = {"zh-CN", "en-US"};
    Launch(zh);
    Frames(1);
    const std::vector<std::string> chinese = PicturePaths();
    EXPECT_EQ(InFolder(chinese, "zh-Hans"), 4) << "the three labels and the title's other face";

    // A launch without locales must not inherit Chinese from the one before.
    Launch();
    Frames(1);
    EXPECT_EQ(InFolder(PicturePaths(), "zh-Hans"), 0);

    // Level 5's plan, in both languages, frame for frame.
    std::string error;
    std::optional<sim::Options> plan =
        sim::ParseOptions({"--level", "5", "--tap", "5:430,270", "--tap", "114:130,270"}, error);
    ASSERT_TRUE(plan) << error;
    sim::Options inChinese = *plan;
    // A copy of the same plan that differs only in its locales, so a difference in state can come
    // from nothing but the language.
    inChinese.locales = {"zh-CN"};
    sim::Session english(*plan), chineseGame(inChinese);
    // 400 frames run well past the last tap, in frame 114. The assert stops at the first frame
    // that differs, which names where the two games part.
    for (int frame = 0; frame < 400; ++frame) {
        english.Step();
        chineseGame.Step();
        ASSERT_EQ(english.StateJson(), chineseGame.StateJson()) << frame;
    }
}

TEST_F(Languages, TheSettingsLanguageButtonSwitchesAndIsKept) {
    Launch();
    Frames(1);
    Tap(1184, 640);  // settings
    Tap(640, 226);   // the language
    // The default of -1 is no language, so a missing key cannot pass for a saved choice.
    EXPECT_EQ(engine::store().getInt("yuyan", -1), kSimplifiedChinese);
    EXPECT_EQ(sim::CurrentDialog(), "SettingsLayer");
    const std::vector<std::string> shown = PicturePaths();
    // The title's four and the dialog's six (its heading, two row names and three labels).
    EXPECT_EQ(InFolder(shown, "zh-Hans"), 10) << "the title and the dialog in Chinese at once";

    sim::Options again;
    again.presets = {{"yuyan", kSimplifiedChinese}};
    Launch(again);
    Frames(1);
    EXPECT_EQ(InFolder(PicturePaths(), "zh-Hans"), 4) << "kept for the next start";
    Tap(1184, 640);
    Tap(640, 226);  // back to English
    EXPECT_EQ(engine::store().getInt("yuyan", -1), kEnglish);
    // The dialog's pictures count here too, so both it and the title behind it must have switched
    // back.
    EXPECT_EQ(InFolder(PicturePaths(), "zh-Hans"), 0);
}

TEST_F(Languages, TheLanguageChangedFromThePauseDialogRebuildsIt) {
    sim::Options o;
    o.level = 1;
    Launch(o);
    Frames(1);
    Tap(1152, 648);  // pause
    Tap(720, 106);   // settings
    Tap(640, 226);   // Chinese
    Tap(740, 120);   // back
    EXPECT_EQ(sim::CurrentDialog(), "GamePauseLayer");
    // The pause dialog was built in English before the switch. At least four, because the level
    // behind it is counted as well.
    EXPECT_GE(InFolder(PicturePaths(), "zh-Hans"), 4) << "the banner and three buttons";
    Tap(640, 324);  // continue: the level goes on
    EXPECT_EQ(sim::CurrentDialog(), "");
    EXPECT_FALSE(State().isPause);
}

}  // namespace
