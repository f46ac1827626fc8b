// The main screen's notice ladder: which notice the day brings (a retreat, a
// visitor at the door, a pending notice, the tournament day). The first row
// whose condition holds decides.
#pragma once

#include <optional>
#include <string>

namespace kestrava {

struct GameState;

struct Notice {
    int row = 0;
    // The notice line's new text; none leaves it as it was.
    std::optional<std::string> text;
    // The visit the visitor screen will play; 0 leaves VisitorId as it was.
    int visitorId = 0;
    // A notice that stops the automatic day advance when the player asked
    // for that.
    bool stops = false;
};

// Picks the notice for the state's date (Month, DayOfMonth must be worked out
// already). A pending notice is taken: NoticePending becomes 0.
Notice takeNotice(GameState& state);

}  // namespace kestrava
