#include "skills/screens.h"

#include <memory>

#include "skills/skill_box.h"
#include "ui/host.h"

namespace kestrava {

void registerSkillScreens(Host& host) {
    host.registerScreen("SkillBox", [](Game& g) { return std::make_unique<SkillBox>(g); });
    host.registerScreen("SkillList", [](Game& g) { return std::make_unique<SkillList>(g); });
}

}  // namespace kestrava
