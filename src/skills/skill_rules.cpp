/*
 * Decides from fixed tables which slot a skill may take and which species is refused which nature
 * of skill. Storing a skill and asking for room walk the same slot list, so on an unchanged state
 * the two agree. The species check stands apart: receiveSkill does not consult it, so a caller
 * that wants both rules has to ask for both.
 */
#include "skills/skill_rules.h"

#include <array>
#include <utility>
#include <vector>

#include "state/game_state.h"

namespace kestrava {
namespace {

// The slots a skill of the kind may take, in the order they are tried.
template <typename State>
std::vector<decltype(&std::declval<State&>().Skill1)> slotsOfKind(State& s, std::string_view kind) {
    // State is deduced as const GameState for the room check and as GameState for storing, so the
    // pointers match the caller's constness. They point into s itself.
    if (kind == "近接攻撃") return {&s.Skill1, &s.Skill2};
    if (kind == "間接攻撃") return {&s.Skill3, &s.Skill4};
    if (kind == "防御技") return {&s.Skill5};
    if (kind == "回避技") return {&s.Skill6};
    if (kind == "必殺技") return {&s.Skill7};
    // A kind not listed gives no slots, so both callers skip their loops and answer false.
    return {};
}

}  // namespace

bool receiveSkill(GameState& s, std::string_view skillName, std::string_view kind) {
    for (Text* slot : slotsOfKind(s, kind)) {
        if (slot->blank()) {
            *slot = std::string(skillName);
            return true;
        }
    }
    return false;
}

bool hasRoomForSkill(const GameState& s, std::string_view kind) {
    for (const Text* slot : slotsOfKind(s, kind))
        if (slot->blank()) return true;
    return false;
}

std::string_view skillKindOfSlotKind(long long slotKind) {
    static constexpr std::array<std::string_view, 5> kinds = {"近接攻撃", "間接攻撃", "防御技", "回避技", "必殺技"};
    // The range is tested before the subtraction and the cast, so 0 or a negative number cannot
    // turn into a huge index. 1 reads entry 0 and 5 reads entry 4.
    return slotKind >= 1 && slotKind <= 5 ? kinds[static_cast<size_t>(slotKind - 1)] : "";
}

namespace {

struct Restriction {
    std::string_view nature;
    std::vector<std::string_view> species;
};

// A species listed against a nature cannot learn skills of that nature.
const std::vector<Restriction>& restrictions() {
    static const std::vector<Restriction> table = {
        {"拳技", {"鳥族", "魚族", "亜魚族"}},
        {"脚技", {"鳥族", "魚族", "亜魚族"}},
        {"投げ技", {"鳥族", "魚族", "亜魚族"}},
        {"爪技", {"魚族"}},
        {"牙技", {"鳥族", "亜鳥族", "妖精族"}},
        {"角技", {"狼族", "亜人族", "鳥族", "魚族", "魚人族", "亜鳥族", "妖精族"}},
        {"尾技", {"狼族", "亜人族"}},
        {"飛行技", {"狼族", "亜人族", "爬虫族", "魚族", "魚人族", "亜魚族", "甲殻族"}},
        {"嘴技", {"狼族", "亜人族", "爬虫族", "魚族", "魚人族", "亜魚族", "虫族", "甲殻族", "超人族", "機械族", "竜族"}},
        {"魔法技", {"機械族"}},
        {"Ｚ技", {"恐竜族", "異形族", "魔導人形族", "魔族", "竜族", "その他族"}},
    };
    return table;
}

}  // namespace

bool mayLearnNature(std::string_view species, std::string_view nature) {
    // "OR拳技" is looked up as "拳技". Only this function's own view is shortened.
    if (nature.substr(0, 2) == "OR") nature.remove_prefix(2);
    for (const Restriction& r : restrictions()) {
        if (r.nature != nature) continue;
        for (std::string_view banned : r.species)
            if (banned == species) return false;
    }
    // A nature with no row in the table is open to every species.
    return true;
}

}  // namespace kestrava
