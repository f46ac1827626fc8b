// The thirty pages of the character gallery: a picture, a title and a
// paragraph about the story's people and monsters.
#pragma once

#include <array>
#include <string_view>

namespace kestrava {

// One page of the gallery. Rows fill the members by position, so their order here is part of the
// table's format. The last two are both strings, and swapping them would still compile and put
// paragraphs where titles belong.
struct GalleryPage {
    // Decides how the picture string is to be read, so the two must be chosen together. In the
    // table, Builtin rows give a name such as "Face_Carol", File rows a path such as
    // "gif/Mon64.gif", and the MonsterFace row leaves the string empty.
    enum class Source { Builtin, File, MonsterFace };
    // Independent of the source: a Builtin picture appears with Face on the people's pages and
    // with Large on the last five.
    enum class Box { Face, Monster, Large };  // Picture1, MFace, Picture2
    Source source;
    // Empty on the MonsterFace page, so look at the source before using it.
    std::string_view picture;  // a picture store name or a path
    Box box;
    // Not a unique key: サタンキャロル heads two pages, one with a Face picture and one with a Monster
    // picture. Tell pages apart by their index.
    std::string_view title;
    // May be empty, as on the page that heads the monster section. The other texts start with a
    // full-width space that belongs to the string and indents the paragraph.
    std::string_view text;
};

using GP = GalleryPage;
// Has to stand before the table, whose first row uses it as its text.
inline constexpr std::string_view kGalleryIntroduction = "　このモードでは、ＫＶ世界の知られざる設定をかき集めて作られた資料集です。";

// The index is the page order: 0 is the introduction, 1 to 13 are people, 14 heads the monster
// section, 15 to 24 are monsters loaded from files and 25 to 29 the large pictures. Keep the array
// size in step with the rows. One row too many does not compile, but one too few compiles and
// leaves a last page with empty strings, Builtin and Face.
inline constexpr std::array<GalleryPage, 30> kGalleryPages = {{
    {GP::Source::Builtin, "Face_SatanCarol2", GP::Box::Face, "Kestrava 設定資料集", kGalleryIntroduction},
    {GP::Source::Builtin, "Face_Carol", GP::Box::Face, "キャロル＝ファーフェイス",
     "　物語の中心的キャラクター。徹底的偽善者を演じた女性。後半になるにしたがい徐々に本性を現していく。挙句の果ては悪魔と契約を結び、自らがポルメルとなってしまう。何が彼女をそうさせたのかは、チャプター２で語られることになるだろう。使用ポルメルは『キャプチャー』と『スカルプチュア』、いずれも素早さの高い鳥系ポルメルだった。"},
    {GP::Source::Builtin, "Face_Fact", GP::Box::Face, "ファクト＝バーナー",
     "　キャロルを追い続ける謎の青年。口数は少ないが、正義感は人一倍強い。カストロ城やスカイ宮殿で主人公と出会い、剣を交えたのちに良き理解者となる。物語の最後に島の平和を託す相手として、主人公を選んだ。"},
    {GP::Source::Builtin, "Face_Elm", GP::Box::Face, "エルム＝クロスリッド",
     "　ランク上位のブリーダー。礼儀正しく腕も確かだが、勝ちにこだわるあまり無理を重ねてしまう。主人公の良きライバルであり続けたが、シオン山でその最期を迎えることになった。"},
    {GP::Source::Builtin, "Face_KT", GP::Box::Face, "ＫＴ",
     "　正体不明の男。五体の規格外のポルメルを従え、主人公に次々と試練を与える。その目的も素性も一切語られない。彼の試練を全て乗り越えた者には、何が待っているのだろうか。"},
    {GP::Source::Builtin, "Face_Vivian", GP::Box::Face, "ヴィヴィアン",
     "　近所に住む妖艶な女性。技の心得があり、気が向くと主人公のモンスターに技や道具を授けてくれる。言動はどこか怪しいが、面倒見の良さは町内一。"},
    {GP::Source::Builtin, "Face_Grace", GP::Box::Face, "グレース＝クリスン",
     "　主人公の幼なじみ。好奇心旺盛で、島のあちこちの噂話を仕入れては教えに来てくれる。誕生日には欠かさずプレゼントを用意してくれる、心優しい少女。"},
    {GP::Source::Builtin, "Face_Tom", GP::Box::Face, "トム＝ピッチバーグ",
     "　父親の研究所で働く助手。お金に困った主人公に差し入れを届けるなど、何かと世話を焼いてくれる。カストロ城の噂を教えてくれたのも彼である。"},
    {GP::Source::Builtin, "Face_Michael", GP::Box::Face, "マイケル＝フレーム",
     "　近所に住む少年で、ビルの兄。要らなくなった道具を気前よく譲ってくれる。本人は大事にしまっていたつもりらしいが、弟にはすぐ見つかってしまう。"},
    {GP::Source::Builtin, "Face_Bill", GP::Box::Face, "ビル＝フレーム",
     "　マイケルの弟。兄の隠した道具を見つけては、こっそり主人公に持ってくる。悪気は全くないが、兄弟げんかの種をまいているのはいつも彼である。"},
    {GP::Source::Builtin, "Face_Jack", GP::Box::Face, "ジャック＝スピーダル",
     "　主人公の自称ライバル。毎年秋になると決着をつけにやってくる。負けても負けても挑み続ける根性だけは本物で、いつしか島一番の努力家と呼ばれるようになった。"},
    {GP::Source::Builtin, "Face_Mother", GP::Box::Face, "母親",
     "　主人公の母（ヤンママ）。小遣い日は毎月２３日で、ランクに比例して小遣いは上がって行く。いつまで子供の面倒を見つづけるのだろうか？"},
    {GP::Source::Builtin, "Face_Father", GP::Box::Face, "父親",
     "　ポルメル研究所に勤める研究者。主人公に得体の知れない動物を渡した張本人。厳しくも温かく、山ごもりの修行では自ら付き添って技を仕込んでくれる。"},
    {GP::Source::Builtin, "Face_SatanCarol", GP::Box::Face, "サタンキャロル",
     "　悪魔と契約を結び、ポルメルと化したキャロルの姿。魔王城の奥で主人公を待ち受ける。その力は島を飲みこむほどだが、瞳の奥にはかつての面影がわずかに残っている。"},
    {GP::Source::MonsterFace, "", GP::Box::Monster, "ボスポルメル・ブリーダーポルメル資料集", ""},
    {GP::Source::File, "gif/Mon64.gif", GP::Box::Monster, "カプリース",
     "　シオン山の主。稲妻をまとって急降下してくる雷の鳥。山に入る者を試すかのように行く手を阻む。牙の一撃は見た目以上に重い。"},
    {GP::Source::File, "gif/Mon37.gif", GP::Box::Monster, "ゴーレム",
     "　カストロ城を守る石の巨人。動きは鈍いが、並の攻撃では傷ひとつ付かない。城の主が去った今も、命令を守り続けている。"},
    {GP::Source::File, "gif/Mon72.gif", GP::Box::Monster, "ダブリス",
     "　スカイ宮殿に棲みつく魔獣。氷と炎を自在に操り、巨体からは想像できない素早さで襲いかかる。宮殿の財宝を狙う者は後を絶たないが、誰一人帰ってこなかった。"},
    {GP::Source::File, "gif/Mon45.gif", GP::Box::Monster, "ドラゴン",
     "　竜の谷の頂点に君臨するポルメル。その吐息は岩をも溶かす。闘技場にも同じ名を持つ個体がいるが、谷の主は格が違う。"},
    {GP::Source::File, "gif/Mon69.gif", GP::Box::Monster, "チェイス",
     "　ジャックの相棒。主人のしつこさがうつったのか、何度倒れても立ち上がってくる。年を追うごとに少しずつ強くなっているのは、努力の賜物だろう。"},
    {GP::Source::File, "gif/Mon70.gif", GP::Box::Monster, "キマイラ",
     "　エルムの相棒。複数の獣の力を併せ持つ合成獣。主人の焦りを感じ取り、限界を超えて戦い続けた。"},
    {GP::Source::File, "gif/Mon71.gif", GP::Box::Monster, "コリンズ",
     "　ファクトの相棒。主人と同じく寡黙で、炎の一撃に全てを込める。主人への忠誠心は島のどのポルメルにも負けない。"},
    {GP::Source::File, "gif/Mon73.gif", GP::Box::Monster, "スカルプチュア",
     "　キャロルの二体目のポルメル。彫像のように美しい翼を持つ鳥系ポルメル。デン・ブルグの空を舞い、キャロルの計画のために暗躍した。"},
    {GP::Source::File, "gif/Mon59.gif", GP::Box::Monster, "キャプチャー",
     "　マスターランク最強と謳われたキャロルのポルメル。翼から巻き起こす竜巻で、主人公の人生を変えるほどの衝撃を与えた。"},
    {GP::Source::File, "gif/Mon74.gif", GP::Box::Monster, "サタンキャロル",
     "　悪魔の力を得たキャロルのポルメルとしての姿。氷の魔力を帯び、全てを凍てつかせる。これを倒すことが、この物語の終わりの始まりとなる。"},
    {GP::Source::Builtin, "Picture1", GP::Box::Large, "ムツデリュウ",
     "　ＫＴの従える六本腕の竜。最初の試練として現れる。六つの腕から繰り出される連撃は、並のポルメルでは受け止めきれない。"},
    {GP::Source::Builtin, "Picture2", GP::Box::Large, "機甲兵カイザー",
     "　スカイ宮殿で待ち受ける、ＫＴの機械仕掛けのポルメル。機甲兵の頂点に立つ存在で、全身に仕込まれた砲門から光線を放つ。"},
    {GP::Source::Builtin, "Picture3", GP::Box::Large, "超越者",
     "　闘技場に突如現れたＫＴのポルメル。あらゆる格闘技を極めたとされ、その拳は一撃で勝負を決める。"},
    {GP::Source::Builtin, "Picture4", GP::Box::Large, "オーディン",
     "　妖精の街に姿を見せるＫＴのポルメル。剣と風を操る騎士の姿をしている。その一太刀は真一文字に全てを断つ。"},
    {GP::Source::Builtin, "Picture5", GP::Box::Large, "インビンシブル",
     "　ＫＴの最後の試練。無敵の名を持つ道化のポルメル。トランプを刃に変えて戦う。これを破った者は、いまだ誰もいない。"},
}};

}  // namespace kestrava
