#include "state/monster_name.h"

#include "state/shift_jis.h"

namespace kestrava {
namespace {

// The longest name a file can have, less the longest ending the game adds
// (".kst2"), less the ".tmp" that saves in progress once added, so that the
// names allowed stay the same (a write in progress now has a short name of
// its own).
constexpr size_t kLongestName = 255 - std::string_view(".kst2.tmp").size();

// A byte no name may hold: a path separator, a double quote, a control character.
std::optional<std::string> byteProblem(std::string_view name) {
    for (unsigned char c : name) {
        if (c == '/' || c == '\\') return "名前に「/」や「\\」は使えません。";
        if (c == '"') return "名前に「\"」は使えません。";
        if (c < 0x20 || c == 0x7F) return "名前に制御文字は使えません。";
    }
    return std::nullopt;
}

std::optional<std::string> characterProblem(std::string_view name) {
    if (name == "." || name == "..") return "「.」や「..」は名前にできません。";
    return byteProblem(name);
}

// The characters of a UTF-8 text, one by one.
template <typename Visit>
void eachCharacter(std::string_view text, Visit visit) {
    for (size_t i = 0; i < text.size();) {
        size_t next = i + 1;
        while (next < text.size() && (static_cast<unsigned char>(text[next]) & 0xC0) == 0x80) ++next;
        visit(text.substr(i, next - i));
        i = next;
    }
}

}  // namespace

std::optional<std::string> fileNameProblem(std::string_view name) {
    if (auto problem = characterProblem(name)) return problem;
    if (name.size() > kLongestName) return "名前が長すぎます。";
    if (!fitsShiftJis(name)) return "名前に使えない文字が含まれています。";
    return std::nullopt;
}

std::optional<std::string> monsterNameProblem(std::string_view name) {
    if (auto problem = fileNameProblem(name)) return problem;
    auto stored = throughShiftJis(name);
    if (!stored) return "名前に使えない文字が含まれています。";
    if (stored.value() == name) return std::nullopt;
    std::optional<std::string> problem;
    eachCharacter(name, [&](std::string_view c) {
        auto form = throughShiftJis(c);
        if (problem || !form || form.value() == c) return;
        problem = byteProblem(form.value()) ? "名前に「" + std::string(c) + "」は使えません。"
                                                 : "名前に「" + std::string(c) + "」は使えません。「" + form.value() +
                                                       "」を使ってください。";
    });
    return problem ? problem : "名前に使えない文字が含まれています。";
}

Result<std::string> nameAsStored(std::string_view typed) {
    if (auto problem = characterProblem(typed)) return Result<std::string>::fail(*problem);
    // A character whose stored form is a path separator (¥ becomes "\") is
    // named as the player typed it.
    std::optional<std::string> problem;
    eachCharacter(typed, [&](std::string_view c) {
        auto form = throughShiftJis(c);
        if (!problem && form && byteProblem(form.value())) problem = "名前に「" + std::string(c) + "」は使えません。";
    });
    if (problem) return Result<std::string>::fail(*problem);
    auto stored = throughShiftJis(typed);
    if (!stored) return Result<std::string>::fail("名前に使えない文字が含まれています。");
    if (auto storedProblem = monsterNameProblem(stored.value())) return Result<std::string>::fail(*storedProblem);
    return stored;
}

}  // namespace kestrava
