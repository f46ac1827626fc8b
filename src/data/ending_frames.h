// The ending's credits, a frame every five seconds over scenes of the island.
#pragma once

#include <array>
#include <string_view>

#include "data/opening_frames.h"

namespace kestrava {

// The same frame shape as the opening: a text and what happens to the picture.
inline constexpr std::array<OpeningFrame, 25> kEndingFrames = {{
    {"制作", OF::Picture::Clear},
    {"Zandovi", OF::Picture::File, "gif/picture/Izumi.gif"},
    {"音楽", OF::Picture::Clear},
    {"自作シーケンサーの楽団", OF::Picture::File, "gif/picture/Capital.gif"},
    {"背景画像", OF::Picture::Clear},
    {"風景ジェネレーター", OF::Picture::File, "gif/picture/Ship.gif"},
    {"空と雲と城の絵筆"},
    {"夕焼けの色見本"},
    {"効果音", OF::Picture::Clear},
    {"波形シンセサイザー", OF::Picture::File, "gif/picture/Tod.gif"},
    {"モンスター画像", OF::Picture::Clear},
    {"Zandovi", OF::Picture::File, "gif/picture/Zion.gif"},
    {"人物画像", OF::Picture::Clear},
    {"Zandovi", OF::Picture::File, "gif/picture/Sedia.gif"},
    {"設定", OF::Picture::Clear},
    {"Zandovi", OF::Picture::File, "gif/picture/Pixy.gif"},
    {"協力", OF::Picture::Clear},
    {"Noto Sans CJK", OF::Picture::File, "gif/picture/Denburg.gif"},
    {"FluidSynth"},
    {"テストプレイヤーの皆さん"},
    {"そして、ここまで育ててくれたあなた"},
    {"", OF::Picture::Clear},
    {"To Be Continued...", OF::Picture::File, "gif/picture/Ending1.gif"},
    {"", OF::Picture::Keep, {}, true},
    {"", OF::Picture::Keep, {}, true},
}};

}  // namespace kestrava
