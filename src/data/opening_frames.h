// The opening story, one frame every three seconds. After the last frame the
// music stops and the new-monster screen takes over.
#pragma once

#include <array>
#include <string_view>

namespace kestrava {

struct OpeningFrame {
    enum class Picture { Keep, Clear, File, Store };
    std::string_view text;
    Picture picture = Picture::Keep;
    // A path in the game folder (File) or a picture box of the picture store (Store).
    std::string_view source = {};
    // The frame leaves the text as it was.
    bool keepText = false;
};

using OF = OpeningFrame;
inline constexpr std::array<OpeningFrame, 52> kOpeningFrames = {{
    {"", OF::Picture::Clear},
    {"数百年前。", OF::Picture::Clear},
    {"世界の人口を4分の1にした"},
    {"核兵器の誤爆。"},
    {"『大崩壊』", OF::Picture::Store, "Picture8"},
    {"『オーヴァーコラプス』"},
    {"世界規模の放射能汚染", OF::Picture::Clear},
    {"大規模な地殻変動"},
    {"生体の突然変異"},
    {"今だ覚めることの無い混沌。", OF::Picture::Store, "Picture9"},
    {"さまざまな邪念が渦巻く世界に、"},
    {"ただ一つ浮かぶ、光の点。", OF::Picture::Clear},
    {"それは、楽園（ユートピア）。", OF::Picture::File, "gif/picture/Pixy.gif"},
    {"それは、理想郷（アルカディア）。"},
    {"人々はそこに逃げこんだ。"},
    {"深い傷跡を癒す為に、", OF::Picture::Clear},
    {"全ての罪と罰を捨て去って。"},
    {"それは現実逃避が許される島。"},
    {"セピア島。", OF::Picture::File, "gif/picture/Ending1.gif"},
    {"外の世界からは考えられぬ平和。"},
    {"外の世界では得られぬ平和。"},
    {"歴史は新たに刻まれ始めた。", OF::Picture::Clear},
    {""},
    {"だが、そこにも変化が訪れ始める。"},
    {"極度の放射能汚染による生体突然変異。"},
    {"楽園にも残る大崩壊の傷跡。"},
    {"これが、モンスター『ポルメル』の誕生。"},
    {"それから数十年のときを経て、"},
    {"人間はポルメルと共存の道を選んだ。"},
    {"『飼う』ことによって。"},
    {""},
    {"そして現在。", OF::Picture::File, "gif/picture/Izumi.gif"},
    {"人間はポルメル同士を戦わせ始めた。", OF::Picture::File, "gif/picture/Arena.gif"},
    {"無論、競技として…競馬のように。"},
    {"あなたの元にも、例外ではなく…"},
    {"流行の波が訪れる。"},
    {"あなたは、興味本位で闘技場に出かける。"},
    {"そこにはRPGのような幻想的な戦闘があった。"},
    {"マスターランク最強のポルメル、キャプチャー"},
    {"そのブリーダー、キャロル。"},
    {"強烈なワンシーンが頭に残る。"},
    {"翼から巻き起こる強風。", OF::Picture::Store, "Picture10"},
    {"敵を飲みこみ、湧き上がる竜巻。"},
    {"『ポルメルには、こんな力があるのか！』"},
    {"", OF::Picture::Clear},
    {"翌日。"},
    {"ポルメル研究所に勤務する父親から、"},
    {"得体の知れない動物を渡される。", OF::Picture::Store, "Picture11"},
    {"『今日からお前が面倒を見なさい』"},
    {"あなたはその時から…", OF::Picture::Clear},
    {"人生を大きく揺れ動かされていたのだ。"},
    {""},
}};

}  // namespace kestrava
