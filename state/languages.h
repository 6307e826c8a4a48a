// The languages the game's words are drawn in: each has a folder of its own pictures, looked
// in before the default (English) ones.
#pragma once

#include <string>
#include <vector>

enum Language { kSystemLanguage = 0, kEnglish = 1, kSimplifiedChinese = 2 };
constexpr int kLastLanguage = kSimplifiedChinese;

// The first of the preferred locales ("zh-CN", "zh_Hans_SG", "en-GB"; most preferred first)
// that the game speaks; English when it speaks none of them. Every Chinese locale gets the
// simplified characters, the only ones the game has.
Language LanguageForLocales(const std::vector<std::string>& locales);
// The folder of a language's pictures; "" for English, whose pictures are the default ones.
const char* LanguageFolder(Language language);
// The language of the running game: its setting, or the system's when that is 0.
Language CurrentLanguage();
// Reads the current language's pictures from now on, and tells the platform. Pictures already
// read are forgotten, so the next screen built shows the new words.
void ApplyLanguage();
