#include "state/picture_list.h"

#include <algorithm>
#include <utility>

namespace pictures {
namespace {

std::vector<Picture> MakeList() {
    std::vector<Picture> list;
    auto one = [&list](std::string file, int width, int height) {
        list.push_back({std::move(file), width, height});
    };
    // "<prefix><n>.png" for n from first to last, all of one size.
    auto run = [&list](const char* prefix, int first, int last, int width, int height) {
        for (int n = first; n <= last; ++n) {
            list.push_back({prefix + std::to_string(n) + ".png", width, height});
        }
    };
    // The pieces. A piece's picture is centred on its box; the bomb's fuse and blast pictures
    // are larger than its box, with the bomb drawn in the same place.
    run("player", 0, 5, 120, 120);
    run("bao", 0, 9, 120, 120);
    run("bao", 10, 20, 160, 147);
    run("sheji", 0, 5, 120, 120);
    run("shetou", 0, 11, 120, 120);
    run("npc1-", 0, 5, 233, 124);
    run("npc2-", 0, 5, 233, 124);
    one("npc3-0.png", 233, 124);   // the armoured hopper's armour
    run("xiangzi", 1, 2, 94, 92);  // the crate, whole and cracked
    run("spring", 0, 3, 100, 56);
    // Projectiles: the bullet, the tongue's body (stretched to its length) and its tip.
    one("zidan.png", 60, 26);
    one("she.png", 87, 24);
    one("tou.png", 36, 32);
    run("chuansong", 0, 3, 124, 170);
    run("hand", 1, 2, 152, 109);
    // Ground tiles, as wide as their obstacle boxes.
    for (int type = 0; type <= 5; ++type) {
        one("caoping" + std::to_string(type) + ".png", 90 + 100 * type, 104);
    }
    // The play screen's background, pause button, time bar, star marks and digit strip (ten
    // 20x30 cells, '0' first).
    one("bg.png", 1280, 720);
    one("btnpause.png", 80, 80);
    one("btnpause1.png", 80, 80);
    one("jindudi.png", 708, 36);
    one("jindutiao.png", 696, 24);
    one("biao.png", 60, 60);
    one("heixing.png", 48, 48);
    one("liangxing.png", 48, 48);
    one("shuzi.png", 200, 30);
    // The title screen.
    one("gamename.png", 720, 200);
    one("btnkuandi.png", 280, 96);
    one("btnkuandi1.png", 280, 96);
    one("tuichuyouxi.png", 240, 60);
    one("kaishiyouxi.png", 240, 60);
    one("paihangbang.png", 240, 60);
    one("paihangbang1.png", 240, 60);
    // The level select; 110touming.png is the transparent touch area of a level's button.
    one("110touming.png", 110, 110);
    one("gkquan.png", 110, 110);
    one("gkquan1.png", 110, 110);
    one("gkquan2.png", 110, 110);
    one("gktiaofu.png", 120, 34);
    one("xiaoxing.png", 30, 30);
    one("suo.png", 34, 40);
    one("btnchongwan.png", 120, 60);
    one("btnchongwan1.png", 120, 60);
    // The dialogs.
    one("pausebg.png", 600, 560);
    one("outbg.png", 520, 300);
    one("SLWZ.png", 400, 100);
    one("SBWZ.png", 400, 100);
    one("ztwz.png", 400, 100);
    one("tuichuwz.png", 640, 160);
    one("jiesuanxing.png", 110, 105);
    one("losttime.png", 420, 160);
    one("lostpiece.png", 420, 160);
    one("btnfou.png", 150, 70);
    one("btnshi.png", 150, 70);
    one("btnfou1.png", 150, 70);
    one("btnshi1.png", 150, 70);
    one("btnzhucaidan.png", 130, 50);
    one("btnxiayiguan.png", 130, 50);
    one("btnjiefa.png", 130, 50);
    one("fou.png", 120, 50);
    one("shi.png", 120, 50);
    one("zhucaidan.png", 240, 60);
    one("jixuyouxi.png", 240, 60);
    one("chongxinkaishi.png", 240, 60);
    // The settings dialog, the round buttons that open it and the pause dialog's sound
    // toggle.
    for (const char* button : {"btnshezhi", "btnshengyin", "btnjingyin"}) {
        one(std::string(button) + ".png", 96, 96);
        one(std::string(button) + "1.png", 96, 96);
    }
    for (const char* button : {"btnjian", "btnjia"}) {
        one(std::string(button) + ".png", 64, 64);
        one(std::string(button) + "1.png", 64, 64);
    }
    one("yinliangge.png", 16, 36);
    one("yinliangge1.png", 16, 36);
    one("shezhiwz.png", 400, 100);
    one("yinyuewz.png", 160, 50);
    one("yinxiaowz.png", 160, 50);
    one("quanpingkai.png", 240, 60);
    one("quanpingguan.png", 240, 60);
    one("yuyan.png", 240, 60);
    one("chongzhi.png", 120, 50);
    one("fanhui.png", 120, 50);
    // What a demo draws over the play.
    one("demoring.png", 120, 120);
    one("demoword.png", 220, 64);
    // The cards of the pieces, and the pause dialog's button that shows them.
    for (const char* card :
         {"cardwalker.png", "cardtongue.png", "cardjumper.png", "cardbomb.png", "cardenemy.png",
          "cardcrate.png", "carddodger.png", "cardhopper.png", "carddoors.png", "cardspring.png"}) {
        one(card, 620, 440);
    }
    one("btnkapian.png", 80, 80);
    one("btnkapian1.png", 80, 80);
    // The program's icon, for the desktop, the web manifest and the install.
    one("icon192.png", 192, 192);
    one("icon256.png", 256, 256);
    one("icon512.png", 512, 512);
    // The web manifest's icon for launchers that cut their own shape out of a full square.
    one("icon_maskable512.png", 512, 512);
    // The level editor: its text, 95 cells of 12 by 22 holding the printable characters from
    // ' ' on, its buttons' words and its button.
    one("editor_font.png", 95 * 12, 22);
    for (const char* word :
         {"undo", "redo", "solve", "play", "watch", "save", "export", "import", "share"}) {
        one(std::string("editor_") + word + ".png", 92, 30);
    }
    one("editor_button.png", 100, 44);
    one("editor_button1.png", 100, 44);
    // The player's own levels: the level select's button to them (a label on the dialogs'
    // 150x70 button) and the title of their screen.
    one("mylevels.png", 130, 50);
    one("mylevels_title.png", 400, 80);
    return list;
}

bool Shows(const Animation& a, const std::string& file) {
    for (int n = a.first; n <= a.last; ++n) {
        if (a.frameFile(n) == file) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::string Animation::frameFile(int n) const {
    return prefix + std::to_string(n) + ".png";
}

const std::vector<Animation>& Animations() {
    static const std::vector<Animation> list = {
        kWalkerWalk,   kBombIdle,           kBombFuse,          kBombBlast,
        kExplosion,    kJumpingShooterIdle, kTongueShooterIdle, kTongueShooterWindUp,
        kEnemyRest,    kEnemyHop,           kTeleporterDoor,    kGuideHand,
        kSpringLaunch,
    };
    return list;
}

const std::vector<Picture>& AllPictures() {
    static const std::vector<Picture> list = MakeList();
    return list;
}

std::vector<Picture> AnimationFrames() {
    std::vector<Picture> frames;
    for (const Picture& p : AllPictures()) {
        const auto& animations = Animations();
        if (std::any_of(animations.begin(), animations.end(),
                        [&p](const Animation& a) { return Shows(a, p.file); })) {
            frames.push_back(p);
        }
    }
    return frames;
}

const Picture* Find(const std::string& file) {
    const auto& list = AllPictures();
    const auto it = std::find_if(list.begin(), list.end(),
                                 [&file](const Picture& p) { return p.file == file; });
    return it == list.end() ? nullptr : &*it;
}

}  // namespace pictures
