#include "assetgen/words.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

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
cairo_font_face_t* currentFace = nullptr;
bool wordsShown = false;

const cairo_user_data_key_t kFaceKey{};

}  // namespace

const std::vector<PictureLanguage>& OtherLanguages() {
    static const std::vector<PictureLanguage> list = {{"zh-Hans", KIRNO_CJK_FONT}};
    return list;
}

DrawingIn::DrawingIn(const PictureLanguage& language) {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        error_ = "cannot start FreeType";
        return;
    }
    if (FT_New_Face(library, language.fontFile.c_str(), 0, &face) != 0) {
        FT_Done_FreeType(library);
        error_ = "cannot read the font " + language.fontFile;
        return;
    }
    face_ = cairo_ft_font_face_create_for_ft_face(face, 0);
    // The face and its library go when Cairo lets go of the font face.
    struct Owned {
        FT_Library library;
        FT_Face face;
    };
    auto* owned = new Owned{library, face};
    cairo_font_face_set_user_data(face_, &kFaceKey, owned, [](void* p) {
        auto* o = static_cast<Owned*>(p);
        FT_Done_Face(o->face);
        FT_Done_FreeType(o->library);
        delete o;
    });
    // The font has one weight; the labels' bold is made by thickening its outlines.
    cairo_ft_font_face_set_synthesize(face_, CAIRO_FT_SYNTHESIZE_BOLD);
    current = &language;
    currentFace = face_;
}

DrawingIn::~DrawingIn() {
    if (face_) {
        current = nullptr;
        currentFace = nullptr;
        cairo_font_face_destroy(face_);
    }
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

cairo_font_face_t* WordsFace() {
    return currentFace;
}

bool TakeWordsShown() {
    const bool shown = wordsShown;
    wordsShown = false;
    return shown;
}

}  // namespace kirno::assetgen
