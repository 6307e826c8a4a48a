// The languages the pictures' words are drawn in. Every word goes through CentredText and
// TextInkWidth, which show it in the language being drawn; a picture whose drawing showed a
// word of the table is drawn again for each other language, into that language's folder.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "assetgen/fonts.h"

namespace kirno::assetgen {

struct PictureLanguage {
    // The subfolder of the output its pictures go to; the game looks there first.
    std::string folder;
    // The font its words are drawn with.
    Font font;
};

// The languages besides English, whose pictures are the default ones.
const std::vector<PictureLanguage>& OtherLanguages();

// While one lives, words are drawn in `language` with its font.
class DrawingIn {
  public:
    explicit DrawingIn(const PictureLanguage& language);
    ~DrawingIn();
    DrawingIn(const DrawingIn&) = delete;
    DrawingIn& operator=(const DrawingIn&) = delete;
};

// The words as the language being drawn has them; marks the drawing as one with words when
// they are in the table.
std::string ShownWords(std::string_view english);
// The font of the language being drawn; null while English is drawn.
const Font* WordsFont();
// Whether a drawing since the last call showed words of the table, and starts counting anew.
bool TakeWordsShown();

}  // namespace kirno::assetgen
