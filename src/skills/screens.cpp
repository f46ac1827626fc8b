/*
 * Registers the skill screens with the host, each with a function that builds it on request. The
 * names must match those given to handOver and load.
 */
#include "skills/screens.h"

#include <memory>

#include "skills/making.h"
#include "skills/skill_box.h"
#include "ui/host.h"

namespace kestrava {

void registerSkillScreens(Host& host) {
    host.registerScreen("SkillBox", [](Game& g) { return std::make_unique<SkillBox>(g); });
    host.registerScreen("SkillList", [](Game& g) { return std::make_unique<SkillList>(g); });
    host.registerScreen("Making", [](Game& g) { return std::make_unique<Making>(g); });
    host.registerScreen("Kettei", [](Game& g) { return std::make_unique<Kettei>(g); });
}

}  // namespace kestrava
