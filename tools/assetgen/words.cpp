#include "assetgen/words.h"

namespace kirno::assetgen {

namespace {

// Every word the game's pictures show, English first, then Simplified Chinese.
struct Entry {
    const char* english;
    const char* chinese;
};
constexpr Entry kWords[] = {
    {"EXIT", "退出"},
    {"START", "开始"},
    {"SOUND ON", "声音：开"},
    {"SOUND OFF", "声音：关"},
    {"LEVEL COMPLETE", "过关了！"},
    {"LEVEL FAILED", "没过关"},
    {"PAUSED", "暂停"},
    {"QUIT THE GAME?", "退出游戏吗？"},
    {"TRY", "再试"},
    {"AGAIN!", "一次！"},
    {"LEVELS", "选关"},
    {"NEXT", "下一关"},
    {"NO", "否"},
    {"YES", "是"},
    {"MAIN MENU", "主菜单"},
    {"CONTINUE", "继续"},
    {"RESTART", "重新开始"},
    {"SETTINGS", "设置"},
    {"MUSIC", "音乐"},
    {"EFFECTS", "音效"},
    {"FULLSCREEN: ON", "全屏：开"},
    {"FULLSCREEN: OFF", "全屏：关"},
    {"LANGUAGE: ENGLISH", "语言：简体中文"},
    {"RESET", "恢复默认"},
    {"BACK", "返回"},
    {"undo", "撤销"},
    {"redo", "重做"},
    {"solve", "求解"},
    {"play", "试玩"},
    {"watch", "观看"},
    {"save", "保存"},
    {"export", "导出"},
    {"import", "导入"},
    {"share", "分享"},
};

// The language being drawn: null while English is.
const PictureLanguage* current = nullptr;
bool wordsShown = false;

}  // namespace

const std::vector<PictureLanguage>& OtherLanguages() {
    static const std::vector<PictureLanguage> list = {{"zh-Hans", Font::kChinese}};
    return list;
}

DrawingIn::DrawingIn(const PictureLanguage& language) {
    current = &language;
}

DrawingIn::~DrawingIn() {
    current = nullptr;
}

std::string ShownWords(std::string_view english) {
    for (const Entry& e : kWords) {
        if (english == e.english) {
            wordsShown = true;
            return current ? e.chinese : e.english;
        }
    }
    return std::string(english);
}

const Font* WordsFont() {
    return current ? &current->font : nullptr;
}

bool TakeWordsShown() {
    const bool shown = wordsShown;
    wordsShown = false;
    return shown;
}

}  // namespace kirno::assetgen
