/*
 * Checks how clips are looked up by name, and how the current language is detected, stored and
 * announced. The fixture has already run LocalizationManager::StaticAwake() before a
 * LocalizationTest body starts, so English is loaded and saved by then. Tests that count log
 * entries or saved values have to allow for that first boot. LanguagesTest runs without the
 * fixture and sees the state with no language loaded.
 */
#include "game/audio/Languages.h"
#include "game/audio/LocalizationManager.h"
#include "tests/game/audio/AudioTestFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace Quillmoss::Audio {
namespace {

using test::AudioFixture;
using test::MakeClip;
using Language = Zentrik::Languages::Language;
using Zentrik::Languages;

class LocalizationTest : public AudioFixture {};

TEST_F(LocalizationTest, TheLanguageFolderIsSearchedBeforeTheNeutralOneIgnoringCase) {
    ClipPtr neutral = MakeClip("Bonus", 0.1);
    ClipPtr english = MakeClip("bonus", 0.1);
    // The flag picks the store: false for the neutral sounds, true for those of the loaded
    // language. Both clips share a name apart from case, so the pointer returned shows which store
    // answered.
    LocalizationManager::AddSound(neutral, false);
    EXPECT_EQ(LocalizationManager::GetSound("BONUS"), neutral);
    LocalizationManager::AddSound(english, true);
    EXPECT_EQ(LocalizationManager::GetSound("bOnUs"), english);
    EXPECT_EQ(LocalizationManager::GetSound("collect_money")->Name(), "collect_money");
}

TEST_F(LocalizationTest, AFreshInstallLoadsAndSavesEnglishAndAnnouncesItOnce) {
    // The fixture's boot has already saved a language, so the value is set to 0 before
    // StaticAwake() runs a second time.
    Orvex::StorageModule::SetValue<int>(std::string(Languages::settings_lang_pref), 0);
    std::vector<Language> loaded;
    // Declared after loaded and so destroyed before it, while the vector its callback writes to
    // still exists.
    engine::Subscription subscription =
        Languages::OnLangChange().Scoped([&](Language l) { loaded.push_back(l); });
    LocalizationManager::StaticAwake();
    EXPECT_EQ(loaded, std::vector<Language>{Language::English});
    EXPECT_EQ(Orvex::StorageModule::GetValue<int>("CurrentLanguage", 0), 10);
    EXPECT_EQ(LocalizationManager::GetLanguage(), Language::English);
    EXPECT_EQ(Languages::GetLanguageName(), "English");
    ASSERT_NE(LocalizationManager::GetSound("Great"), nullptr);
    EXPECT_EQ(Logged().Count(engine::LogLevel::Debug,
                             "LocalizationManager: Initialization localization resources for English"),
              2);  // the fixture's boot and this one
}

TEST_F(LocalizationTest, OnlyTheLoadedLanguageIsEverInForce) {
    Logged().Clear();
    Languages::SetLanguage(Language::English);
    EXPECT_EQ(Logged().Count(engine::LogLevel::Error), 0);
    // A language that was not loaded is refused with an error, and the one in force stays.
    Languages::SetLanguage(Language::Russian);
    EXPECT_EQ(Logged().Count(engine::LogLevel::Error,
                             "LocalizationManager: Language are not available for project Russian"),
              1);
    EXPECT_EQ(Languages::GetLanguage(), Language::English);
}

TEST_F(LocalizationTest, DetectionGivesTheSavedLanguageElseEnglish) {
    EXPECT_EQ(Languages::DetectLanguage(true), Language::English);
    Languages::SaveSetting(Language::Russian);
    EXPECT_EQ(Languages::DetectLanguage(true), Language::Russian);
    // A stored number comes back without a range check, and NameOf() falls back to its digits when
    // no language has that value.
    Orvex::StorageModule::SetValue<int>("CurrentLanguage", 99);
    EXPECT_EQ(Languages::DetectLanguage(false), static_cast<Language>(99));
    EXPECT_EQ(Languages::NameOf(static_cast<Language>(99)), "99");
}

TEST_F(LocalizationTest, DuplicateNamesAndLookupsWithoutAStorageAreLogged) {
    LocalizationManager::AddSound(MakeClip("Wow", 0.1), false);
    // The first clip keeps the name: the 0.1 s length found below is that of Wow, not of the 0.2 s
    // duplicate. The failure is logged instead of reaching the caller.
    LocalizationManager::AddSound(MakeClip("wow", 0.2), false);
    EXPECT_EQ(Logged().Count(engine::LogLevel::Exception, "LocalizationManager: Can't add sound [wow]"), 1);
    EXPECT_NEAR(LocalizationManager::GetSound("WOW")->Length(), 0.1, 1e-6);

    // TearDown resets the manager again, so Reset() must also work when nothing is loaded.
    LocalizationManager::Reset();
    EXPECT_EQ(LocalizationManager::GetSound("wow"), nullptr);
    EXPECT_EQ(Logged().Count(engine::LogLevel::Error, "LocalizationManager: storage is not initialized!"), 1);
}

TEST(LanguagesTest, NeighboursStandInForSomeLanguages) {
    struct Case {
        Language target;
        Language expected;
    };
    // German stands for the languages without a substitute, which map to themselves.
    for (Case c : {Case{Language::Catalan, Language::Spanish}, Case{Language::Belarusian, Language::Russian},
                   Case{Language::Ukrainian, Language::Russian}, Case{Language::German, Language::German}}) {
        EXPECT_EQ(Languages::GetOverrideLanguage(c.target), c.expected) << Languages::NameOf(c.target);
    }
    EXPECT_FALSE(Languages::IsAvailable(Language::English));
    EXPECT_EQ(Languages::IndexOfLocalStorage(Language::English), -1);
}

}  // namespace
}  // namespace Quillmoss::Audio
