#include "data/king_talk.h"

namespace kestrava {

// The first errand ends on its last line, which it repeats until カプリース is
// beaten; the second starts over from its second line after "何用だ？".
// clang-format off
const KingErrand kFirstErrand = {{
    {"王「君に頼みたいことがある…」", 1, 0},
    {"王「ここから北に行くと、シオン山という山がある。」", 2, 0},
    {"王「そこでは、良質の鉱石が取れるのだが…」", 3, 0},
    {"王「最近、凶悪なモンスターが出没していて…」", 4, 0},
    {"王「うかつに人間が近寄ることもできない。」", 5, 0},
    {"王「そこで、ここを訪れたＭＢに頼んでいるのだが…」", 6, 0},
    {"王「カプリースと言うモンスターを倒して欲しいのだ」", 7, 0},
    {"王「頼む…」", 7, 7},
}};

const KingErrand kSecondErrand = {{
    {"王「君に頼みたいことがある…」", 1, 0},
    {"王「ここから南東に、谷がある。」", 2, 0},
    {"王「山々に囲まれていて、人目に触れることが無い。」", 3, 0},
    {"王「そこに、強暴なドラゴンが巣食っている。」", 4, 0},
    {"王「このままでは人里を襲いかねない…」", 5, 0},
    {"王「そのドラゴンを倒して欲しいのだ」", 6, 0},
    {"王「頼む…」", 7, 14},
    {kKingIdle, 1, 0},
}};
// clang-format on

}  // namespace kestrava
