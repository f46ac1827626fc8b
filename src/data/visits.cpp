/*
 * Describes the visitors' scenes as two parallel constant tables, one for the effect and the
 * follow-up, one for the spoken line. A VisitorId counts from 1 and picks the same position in
 * both, so a scene added, removed or moved in one table must be changed likewise in the other. The
 * effects are only data: they name GameState members through member pointers, and nothing here
 * reads or writes a game state. Both lookups pass through inRange, so an id outside the tables
 * gives nullptr or an empty line.
 */
#include "data/visits.h"

#include <array>

namespace kestrava {
namespace {

// Since each test is a fresh draw from 1 to 4, order matters and the number itself does not. The
// first item has a chance of 16/64, the second 12/64 and the third 9/64. The remaining 27/64 falls
// to the scene's default item, which is again "巨大なガラクタ", making 43/64 for it in all.
constexpr GiftDraw kMichaelsGift[] = {{1, "巨大なガラクタ"}, {2, "金魚鉢"}, {3, "マネキン"}};
// The repeated item is deliberate data, not one entry too many: two tests in a row give "ブリキトーイ"
// 3/16 + 9/64 = 21/64. Dropping one would also raise the chances of the vitamin and of the default
// item.
constexpr GiftDraw kBillsGift[] = {{1, "巨大なガラクタ"}, {2, "ブリキトーイ"}, {3, "ブリキトーイ"}, {4, "ビタミン剤"}};

// Takes a pointer to member, so the table can be constexpr and name a flag without a GameState at
// hand. The flag opens the place whose code is one higher: PlaceFlag3 opens place 4. A scene that
// does more than one thing, such as 21, is written out in the table instead.
constexpr VisitEffect opens(TrueFalse GameState::*flag) { return {.placeFlag = flag}; }
// The stages are conditions elsewhere, so renumbering one breaks the chain. Scene 16 moves Elm to
// 3, which GoingDangeon::search requires before scene 23; that scene moves Elm to 4, which search
// requires before scene 24.
constexpr VisitEffect story(StoryLine line, double stage) { return {.story = line, .stage = stage}; }
// Draws stay empty, so the item is certain. Scenes with a random gift fill in the same slot and
// item themselves and add their draws.
constexpr VisitEffect gives(Text GameState::*slot, std::string_view item) { return {.itemSlot = slot, .item = item}; }
// Slot and skill are both fixed by the row: scene 9 names Skill2 and scene 10 names Skill4,
// whatever the monster already knows.
constexpr VisitEffect teaches(Text GameState::*slot, std::string_view skill) { return {.skillSlot = slot, .skill = skill}; }

using enum VisitEnd;
using enum StoryLine;

// By VisitorId, from 1.
constexpr std::array<Visit, 45> kVisits = {{
    /* 1 */ {"Face_Grace", opens(&GameState::PlaceFlag1), Home},
    /* 2 */ {"Face_Tom", {.money = MoneyGift::Set, .amount = 500}, Home},
    /* 3 */ {"Face_Grace", opens(&GameState::PlaceFlag3), Home},
    /* 4 */ {"Face_Mother", {.money = MoneyGift::PerRank, .amount = 100}, Home},
    /* 5 */ {"Face_Grace", gives(&GameState::Item6, "友情の証"), Home},
    /* 6 */ {"Face_Santa", gives(&GameState::Item6, "純金トーイ"), Home},
    /* 7 */ {"Face_Jack", {}, Battle, "VsJack"},
    /* 8 */ {"Face_Michael", {.itemSlot = &GameState::Item1, .item = "巨大なガラクタ", .draws = kMichaelsGift}, Home},
    /* 9 */ {"Face_Vivian", teaches(&GameState::Skill2, "眠りのキッス"), Home},
    /* 10 */ {"Face_Vivian", teaches(&GameState::Skill4, "チャーム"), Home},
    /* 11 */ {"Face_Bill", {.itemSlot = &GameState::Item1, .item = "巨大なガラクタ", .draws = kBillsGift}, Home},
    /* 12 */ {"Face_Grace", opens(&GameState::PlaceFlag5), Home},
    /* 13 */ {"Face_Carol", story(Carol, 2), Home},
    /* 14 */ {"Face_Elm", story(Elm, 1), Home},
    /* 15 */ {"Face_Elm", story(Elm, 2), Battle, "VSElm"},
    /* 16 */ {"Face_Elm", story(Elm, 3), Home},
    /* 17 */ {"Face_Carol", story(Carol, 1), TournamentDay},
    /* 18 */ {"Face_Tom", opens(&GameState::PlaceFlag10), Home},
    /* 19 */ {"Face_Fact", story(Fact, 1), Dungeon},
    /* 20 */ {"Face_Fact", story(Fact, 2), Battle, "VSFact"},
    /* 21 */ {"Face_KT", {.placeFlag = &GameState::PlaceFlag12, .skyPalaceTold = true}, Home},
    /* 22 */ {"Face_Carol", story(Carol, 3), Battle, "VSCarol1"},
    /* 23 */ {"Face_Elm_Death", story(Elm, 4), Dungeon},
    /* 24 */ {"Face_Carol", story(Carol, 4), Battle, "VSCarol2"},
    /* 25 */ {"Face_Carol", {.story = Carol, .stage = 5, .demonWorldOpen = true}, Dungeon},
    /* 26 */ {"Face_SatanCarol", story(Carol, 6), Battle, "VSCarol3"},
    /* 27 */ {"Face_SatanCarol2", story(Carol, 7), Dungeon},
    /* 28 */ {"Face_Fact", story(Fact, 3), Home},
    /* 29 */ {"Face_Grace", story(Fact, 4), Home},
    /* 30 */ {"Face_Tom", story(Fact, 5), Home},
    /* 31 */ {"Face_Michael", story(Fact, 6), Home},
    /* 32 */ {"Face_Vivian", story(Fact, 7), Home},
    /* 33 */ {"Face_Jack", story(Fact, 8), Home},
    /* 34 */ {"Face_Father", story(Fact, 9), Home},
    /* 35 */ {"Face_Fact", story(Fact, 10), Home},
    /* 36 */ {"Face_Fact", {}, Ending},
    /* 37 */ {"Face_KT", story(KT, 2), Town},
    /* 38 */ {"Face_Father", {.retreatOver = true}, LearnSkillThenHome},
    /* 39 */ {"Face_Father", {}, SkillMaking},
    /* 40 */ {"Face_KT", story(KT, 3), Battle, "VSKT"},
    /* 41 */ {"Face_KT", story(KT, 7), Battle, "VSKT5"},
    /* 42 */ {"Face_Vivian", gives(&GameState::Item5, "諸刃の剣"), Home},
    /* 43 */ {"Face_Vivian", gives(&GameState::Item5, "座禅の極み"), Home},
    /* 44 */ {"Face_Vivian", gives(&GameState::Item5, "パーメラの翼"), Home},
    /* 45 */ {"Face_Vivian", gives(&GameState::Item5, "アイ"), Home},
}};

// By VisitorId, from 1. Scene 15's line has no closing bracket.
constexpr std::array<std::string_view, 45> kLines = {{
    "グレース「フォレスの森って知ってる？ここから西にある森で、キャピタルって言う城下町につながっているらしいわ。」",
    "トム「お金に困っているようだね。父親からの差し入れだよ…少ないけどね」",
    "グレース「ティアの泉って言う場所が、ここからちょっと南に言った所にあるらしいわ。港町に行く途中にあるそうよ。」",
    "母親「今日はおこづかい日だけど…早く自立しなさいよ、まったく。」",
    "みんな「ハッピーバースデイ！」…グレース「はい、プレゼント！」",
    "サンタ「メリークリスマス！良い子の君には、プレゼントをあげよう！」",
    "ジャック「今日こそ決着をつけるぞ！」",
    "マイケル「倉庫が寂しいね。これをあげるよ、僕はもう要らないから」",
    "ヴィヴィアン「モンスターと言えど、キスくらいは知ってないとね…フフフ」",
    "ヴィヴィアン「あなたのモンスターはメス？メスなら…女の武器は色仕掛けよ！」",
    "ビル「見て見て、これ、お兄ちゃんが隠してた。これ、あげる」",
    "グレース「東に行くと、トッドって言う小さな村があるの。そこに行くためには、真っ暗な洞窟を通らなければならなかったわ。」",
    "キャロル「ティアの泉には妖精の住む街へつながる、魔法の結界があります。一流のＭＢを目指すならば、一度は行ってみるといいですよ」",
    "男「貴様か、この町に住む新米ＭＢというのは…。俺はエルムと言う者だが…、悪いことは言わない、これ以上ポルメルの世界に足を踏み入れるな…いずれ己の身を滅ぼすことになる」",
    "エルム「まだＭＢをやっていたのか…。相当強くなったと見えるが…、これ以上ＭＢを続けると言うのなら、私を倒してからにしろ！",
    "エルム「フフ…私の言うことを無視すると言うのか…ならば、続けるが良い…ただ、言っておこう。キャロルと言う女には気をつけろ…」",
    "キャロル「あなたは…ひょっとして、イズミでＭＢをやっている方ですか？…最近期待の星だ、ってイズミでも評判ですよ。…え？私ですか？私はキャロル、こう見えてもマスターランクＭＢです。私のモンスターは『キャプチャー』と言いますが…お暇であれば是非試合を見て行って下さい」",
    "トム「北に、古い城があるって知ってたいたかい？昔は魔物の巣窟として恐れられていたらしい。君もＭＢなら一度行ってみると良いよ」",
    "男「おまえは…？そうか、この前の…キャロルと話をしていた奴か…ふ、運の悪い奴だ…あいつと接触するとは…フフフ…俺の名前はファクト、名前くらい覚えておけよ」",
    "ファクト「おまえは…確かカストロ城にいた…こんな所で何をしている！」",
    "男「…若きＭＢよ…天空の宮殿を見し時、全てがわかるであろう…」",
    "キャロル「…！あなたは…！フ、フフフ…ついにここまできてしまったのですね…この天空の町を見た以上、あなたには死んでもらわねばならない…！」",
    "「これは…！エルムの死体だ…、無残にも頭を貫かれている…」",
    "キャロル「フフフ…ここまで追い付いてきたのですね…ここから先は魔の世界…フフ…あなたを通すことは出来ない…！」",
    "キャロル「く…貴様…！フ、フハハハハハ！…行け、行くが良い！そして身を滅ぼすが良い！」",
    "キャロル「…フフ、フフフハハハ！見よ！私の体を！ポルメルと人間が一体となった、生物の究極の姿を…！…消えろ…私の世界から消えて無くなれ！」",
    "キャロル「く…私が……負ける………はずが…………ポル…メル………ソ…レンティア……………」",
    "ファクト「外の世界の事を知りたくないか…？この平和な島でポルメルとと戯れながら生きるよりも…」",
    "グレース「外の世界…？いくら私でも、外の世界のことまではわからないわ…」",
    "トム「外の世界…か。父さんから聞いたことがある…。外は飢えたポルメルと荒んだ人間が、飢えを凌ぐ為に毎日残虐な争いを繰り返している…と…」",
    "マイケル「外の世界…。ここは、大陸から孤立した平和な島だ。わざわざ危険な所に旅立とうなんて思ったことはないね」",
    "ヴィヴィアン「…外…か。…私も外から来た人間の一人なの…知ってた？…あんな地獄に舞い戻ろうなんて…思ったことはなかったわ…ここに来てから、ただの一度も」",
    "ジャック「…おまえは強いよ…強すぎて、もう俺の手の届かない所まで行ってしまったんだな…」",
    "父親「…外に出る、か…おまえがＭＢになると言い出したときから、この日のことを想像してきた…なぜか…？それを今言うわけにはいかない。……冷たい風に吹かれよ…全ての答えは外にある……きっと、な」",
    "ファクト「準備は出来たのか…？できたら、竜の谷まで来い。入り口から500m程の所で待っている」",
    "ファクト「決心は出来たようだな…。言い忘れたが、俺も何とかハンタークラスになることが出来た。これからは仲間であり、ライバルだ…末永く、よろしくな」",
    "男「…若きＭＢよ…モンククラスの最上位まで来たようだな…しかしそれが最高ではない…マスターランクになるためには、王の試練を乗り越えねばならない…」",
    "父親「おめでとう。お前のポルメルは例の技を習得できたぞ！」",
    "父親「よし、わかった。どんな技を習得したいか教えてくれ」",
    "男「…若きＭＢよ…５つの扉を開くが良い…」",
    "男「…若きＭＢよ…４つの扉を開いたお前に、もう言うことなど無い…あるとすればそれは、５つ目の扉、そして最初の扉…」",
    "ヴィヴィアン「こんな物を手に入れたんだけど、使うかしら？…これは『諸刃の剣』と言って、防御力を失う代わりに攻撃力を得る剣らしいわ。」",
    "ヴィヴィアン「こんな本を手に入れたんだけど…これは『座禅の極み』と言う本で、精神修行の『座禅』の極めかたが書かれているわ。」",
    "ヴィヴィアン「こんな物を手に入れたんだけど、使うかしら？…これは『パーメラの翼』と言って、体力を失う代わりに素早さを得る翼らしいわ。」",
    "ヴィヴィアン「知力を失う代わりに、研ぎ澄まされた精神を得ることが出来るものって、何か知ってる？…それは『愛』よ、『愛』！　ホホホホホ！」",
}};

// Ids 1 to 45 pass; 0, negative ids and 46 do not. The bound comes from kVisits but also guards
// kLines, so the two arrays must keep the same length. The size is cast to signed so that a
// negative id compares as negative.
bool inRange(long long visitorId) { return visitorId >= 1 && visitorId <= static_cast<long long>(kVisits.size()); }

}  // namespace

// The range test comes before the subtraction and the cast, since id 0 would otherwise become a
// huge index. Id 45 reads index 44.
const Visit* visitOf(long long visitorId) { return inRange(visitorId) ? &kVisits[static_cast<size_t>(visitorId - 1)] : nullptr; }

// The view points at a literal and stays valid. An empty result means the id has no scene.
std::string_view visitLine(long long visitorId) { return inRange(visitorId) ? kLines[static_cast<size_t>(visitorId - 1)] : std::string_view{}; }

}  // namespace kestrava
