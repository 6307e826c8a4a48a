/*
 * Looks up the words drawn into pictures in a fixed English-to-Chinese table and hands back the
 * text for the language in force. That language is a file-wide pointer which a living DrawingIn
 * sets and its destructor clears; ShownWords and WordsFont both read it, so text and font change
 * together. ShownWords also raises a flag when it finds a table entry, and TakeWordsShown reads
 * and lowers it, so a caller takes it once before a drawing to clear it and once after.
 */
#include "assetgen/words.h"

namespace kirno::assetgen {

namespace {

// Every word the game's pictures show, English first, then Simplified Chinese.
struct Entry {
    const char* english;
    const char* chinese;
};
// Searched by exact text, capitals included. A sentence drawn on two lines has an entry for each
// line, and the halves are translated to read on: "TIME RAN" and "OUT!" only make sense together.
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
    {"SOLUTION", "看解法"},
    {"TIME RAN", "时间"},
    {"OUT!", "到了！"},
    {"A WALKER", "小走兵"},
    {"FELL!", "掉下去了！"},
    {"DEMO", "演示"},
    {"TOUCH TO GO ON", "点一下继续"},
    {"WALKER", "小走兵"},
    {"TOUCH IT AND IT WALKS.", "点它，它就往前走。"},
    {"IF A WALKER FALLS, THE LEVEL IS LOST.", "小走兵掉下去，这一关就输了。"},
    {"TONGUE SHOOTER", "长舌蛙"},
    {"TOUCH IT AND ITS TONGUE SHOOTS OUT,", "点它，它就伸出舌头，"},
    {"CATCHING A PIECE AND CARRYING IT.", "抓住一个东西带回来。"},
    {"JUMPING SHOOTER", "跳跳炮"},
    {"TOUCH IT AND IT JUMPS AND FIRES:", "点它，它就跳起来开炮："},
    {"ITS SHOT PUSHES WHAT IT HITS.", "炮弹会推开打中的东西。"},
    {"BOMB", "炸弹"},
    {"TOUCH IT AND IT BLOWS UP,", "点它，它就会爆炸，"},
    {"KNOCKING AWAY WHAT IS NEAR.", "把旁边的东西炸飞。"},
    {"ENEMY", "敌人"},
    {"KNOCK EVERY ENEMY OUT OF PLAY", "把所有敌人都打出场外"},
    {"TO WIN THE LEVEL.", "就能过关。"},
    {"CRATE", "木箱"},
    {"IT STOPS TONGUES.", "它能挡住舌头。"},
    {"TWO SHOTS BREAK IT.", "两发炮弹能打碎它。"},
    {"DODGING ENEMY", "躲闪怪"},
    {"IT HOPS OUT OF THE WAY NOW AND THEN:", "它时不时会跳开躲避："},
    {"STRIKE WHEN IT IS DOWN.", "等它落地再打它。"},
    {"ARMOURED HOPPER", "铠甲跳跳怪"},
    {"ITS ARMOUR IS OFF FROM ONE HOP", "从这一跳到下一跳之间"},
    {"TO THE NEXT: STRIKE THEN.", "它没有铠甲：趁那时打它。"},
    {"DOORS", "传送门"},
    {"A WALKER THAT WALKS INTO ONE DOOR", "小走兵走进一扇门，"},
    {"COMES OUT AT THE OTHER.", "就会从另一扇门出来。"},
    {"SPRING", "弹簧"},
    {"A PIECE THAT COMES DOWN ON IT", "落在它上面的东西"},
    {"IS SENT BACK UP.", "会被弹回上去。"},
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
    // Keeps the address, not a copy, so the language must outlive this object. Entries of
    // OtherLanguages() do, as that list is static.
    current = &language;
}

DrawingIn::~DrawingIn() {
    // Goes back to English, not to an outer language, so these objects do not nest.
    current = nullptr;
}

std::string ShownWords(std::string_view english) {
    for (const Entry& e : kWords) {
        if (english == e.english) {
            // Raised while English is drawn too, so the English pass already tells whether a
            // picture holds translatable words.
            wordsShown = true;
            return current ? e.chinese : e.english;
        }
    }
    // Words outside the table come back unchanged and leave the flag alone.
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
