#include "raising/picture_entry.h"

#include "game.h"
#include "media/gif.h"
#include "state/monster_name.h"

namespace kestrava {

PictureEntry::PictureEntry(Game& g) : Screen(g, "PictureEntry", "GIFファイルの読み込み", 400, 184) {
    Problem.foreColor = 0xC00000;
    Problem.visible = false;
    Command1.onClick = [this] { load(); };
    Command2.onClick = [this] {
        state.HasPicture = TrueFalse::of(false);
        game.handOver(name(), "BringUp");
    };
}

void PictureEntry::load() {
    // The picture must really load: the monster never gets a picture it
    // cannot show.
    const std::string file = state.MonsterName + ".gif";
    if (monsterNameProblem(state.MonsterName.str()) || !game.folder.locate(file)) {
        Problem.caption = "「" + file + "」が見つかりません。ゲームフォルダ（" + game.folder.playerDir().string() + "）に置いて下さい。";
        Problem.visible = true;
        return;
    }
    auto picture = loadPicture(game.folder, file);
    if (!picture) {
        Problem.caption = "「" + file + "」はGIF画像として読みこめませんでした。";
        Problem.visible = true;
        return;
    }
    state.MonsterPicture = picture.value();
    state.HasPicture = TrueFalse::of(true);
    game.handOver(name(), "BringUp");
}

}  // namespace kestrava
