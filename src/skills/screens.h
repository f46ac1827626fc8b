// The screens of the skills: the skill box and a skill's properties.
#pragma once

namespace kestrava {

class Host;

void registerSkillScreens(Host& host);

}  // namespace kestrava
