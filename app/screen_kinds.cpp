/*
 * Turns a kind number into a new screen or dialog through two switches. AppDelegate hands both
 * functions to the router and the dialog factory at launch, so those can build classes they do not
 * name.
 */
#include "app/screen_kinds.h"

#include "engine/log.h"
#include "field/game_layer.h"
#include "ui/choose_gk_layer.h"
#include "ui/game_lose_layer.h"
#include "ui/game_out_layer.h"
#include "ui/game_pause_layer.h"
#include "ui/game_win_layer.h"
#include "ui/settings_layer.h"
#include "ui/start_layer.h"

// A null result may also come from GameLayer::create, and only an unknown kind is logged here.
engine::Ref<BaseScene> MakeScreen(int kind) {
    switch (kind) {
        case 0:
            return StartLayer::create();
        case 1:
            return ChooseGKLayer::create();
        case 2:
            return GameLayer::create();
        default:
            engine::log("no screen of kind %d", kind);
            return nullptr;
    }
}

engine::Ref<BaseLayer> MakeDialog(int kind) {
    switch (kind) {
        case 0:
            return GameOutLayer::create();
        case 1:
            return GamePauseLayer::create();
        case 2:
            return GameWinLayer::create();
        case 3:
            return GameLoseLayer::create();
        // This kind must stay different from 0 to 3, or the switch has a duplicate case and does
        // not compile.
        case SettingsLayer::kKind:
            return SettingsLayer::create();
        default:
            return nullptr;
    }
}
