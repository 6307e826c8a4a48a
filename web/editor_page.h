// The level editor in the page: the editor's host for the browser (the player's levels in the
// browser's storage, judging in workers, export as a download, import through a file picker,
// sharing as a link in the address bar and on the clipboard), and opening the editor from the
// page's address.
#pragma once

#include <string>

#include "editor/share_link.h"

namespace web {

// Where the player's own levels are kept, inside the IndexedDB folder the saves use.
constexpr const char* kOwnLevelsDir = "/save/levels";

// Makes the editor the running screen for an EditEmpty, EditLevel or EditShared request, in
// start-up code after the game has launched. False, with `why`, when it cannot be opened.
bool OpenEditor(const share::PageRequest& request, std::string& why);

// Called before every frame: hands the editor a level file the player picked meanwhile, and
// the player's levels screen the text pasted meanwhile.
void EditorBeforeFrame();

// After the launch: the router makes the player's levels screen too (its levels in the
// browser's storage, beside the progress), and a shared level, when the page's address
// carries one, is played at once with the player's own progress, which it leaves alone.
void AddOwnLevels(const share::PageRequest& request);

}  // namespace web
