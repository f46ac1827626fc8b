// kestrava-skillgen OUTDIR: writes every built-in skill as OUTDIR/Skill/<name>.kss,
// in Shift-JIS with CR LF line ends, the way the game reads skill files.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/builtin_skills.h"
#include "skills/skill_file.h"
#include "state/game_state.h"
#include "state/shift_jis.h"

namespace {

bool writeBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kestrava-skillgen OUTDIR\n");
        return 2;
    }
    const std::filesystem::path outDir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(outDir / "Skill", ec);
    if (ec) {
        std::fprintf(stderr, "kestrava-skillgen: cannot create %s: %s\n", (outDir / "Skill").c_str(), ec.message().c_str());
        return 1;
    }
    // The folder holds the built-in skills only (player-made skills live in
    // the player's folder), so a file no row names any more is a renamed or
    // dropped skill and goes.
    std::vector<std::filesystem::path> old;
    for (const auto& entry : std::filesystem::directory_iterator(outDir / "Skill")) {
        if (entry.path().extension() == ".kss") old.push_back(entry.path());
    }
    for (const auto& path : old) std::filesystem::remove(path);

    for (const kestrava::BuiltinSkill& skill : kestrava::builtinSkills()) {
        kestrava::GameState state;
        kestrava::fillSkillRecord(state, skill);
        const std::string relative = kestrava::skillFilePath(skill.name);
        auto text = kestrava::utf8ToShiftJis(kestrava::skillFileText(state));
        if (!text) {
            std::fprintf(stderr, "kestrava-skillgen: %s: %s\n", relative.c_str(), text.error().c_str());
            return 1;
        }
        // Only the contents are Shift-JIS: the game folder names files in UTF-8.
        if (!writeBytes(outDir / relative, text.value())) {
            std::fprintf(stderr, "kestrava-skillgen: cannot write %s\n", (outDir / relative).c_str());
            return 1;
        }
    }
    return 0;
}
