/*
 * Takes the language from the setting or the platform's preferred locales, then points the
 * engine's file lookup at that language's picture folder.
 */
#include "state/languages.h"

#include <cctype>

#include "engine/engine.h"
#include "state/dan_li.h"

Language LanguageForLocales(const std::vector<std::string>& locales) {
    for (const std::string& locale : locales) {
        std::string lang;
        for (char c : locale) {
            // Only the part before the first separator counts: "zh_Hans_SG" gives "zh". With
            // "fr-FR" then "zh-CN", "fr" matches nothing and the second locale decides.
            if (c == '-' || c == '_' || c == '.')
                break;
            lang += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        if (lang == "en")
            return kEnglish;
        if (lang == "zh")
            return kSimplifiedChinese;
    }
    return kEnglish;
}

const char* LanguageFolder(Language language) {
    return language == kSimplifiedChinese ? "zh-Hans" : "";
}

Language CurrentLanguage() {
    const int chosen = DanLi::GetDanLi()->language;
    // Zero or an out-of-range setting, such as 3, falls through to the locales.
    if (chosen >= kEnglish && chosen <= kLastLanguage)
        return static_cast<Language>(chosen);
    return LanguageForLocales(engine::Engine::current()->platform.preferredLocales);
}

void ApplyLanguage() {
    engine::Engine& e = *engine::Engine::current();
    const Language language = CurrentLanguage();
    if (e.platform.languageChosen)
        e.platform.languageChosen(language == kSimplifiedChinese ? "zh" : "en");
    const std::string folder = LanguageFolder(language);
    // The platform has already been told; an unchanged folder keeps the loaded textures.
    if (folder == e.files.languageFolder())
        return;
    e.files.setLanguageFolder(folder);
    e.textures.clear();
}
