#include "state/monster_name.h"

#include "state/shift_jis.h"

namespace kestrava {
namespace {

// The longest name a file can have, less the longest ending the game adds
// (".kst2" and the ".tmp" of a save in progress).
constexpr size_t kLongestName = 255 - std::string_view(".kst2.tmp").size();

}  // namespace

std::optional<std::string> monsterNameProblem(std::string_view name) {
    if (name == "." || name == "..") return "「.」や「..」は名前にできません。";
    for (unsigned char c : name) {
        if (c == '/' || c == '\\') return "名前に「/」や「\\」は使えません。";
        if (c == '"') return "名前に「\"」は使えません。";
        if (c < 0x20 || c == 0x7F) return "名前に制御文字は使えません。";
    }
    if (name.size() > kLongestName) return "名前が長すぎます。";
    if (!fitsShiftJis(name)) return "名前に使えない文字が含まれています。";
    return std::nullopt;
}

}  // namespace kestrava
