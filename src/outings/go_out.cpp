/*
 * Builds the outing map from the place table and hands over to the place the player picks. The
 * constructor shows only the place with code 1, opening() reveals the others by their flags, and a
 * click stores PlaceCode before the handover because the town reads it when it opens.
 */
#include "outings/go_out.h"

#include "data/places.h"
#include "game.h"

namespace kestrava {

GoOut::GoOut(Game& g) : Screen(g, "GoOut", "外出", 508, 290) {
    Heading.bold = true;
    for (size_t i = 0; i < kPlaces.size(); ++i) {
        const Place& place = kPlaces[i];
        // Fills the grid row by row: i = 7 gives column 1, row 2, so the button sits at 176, 120.
        const int column = static_cast<int>(i % 3), row = static_cast<int>(i / 3);
        places[i] = std::make_unique<Button>(*this, std::string(place.button), Rect{16 + column * 160, 40 + row * 40, 156, 34},
                                             std::string(place.caption));
        places[i]->visible = place.code == 1;
        places[i]->onClick = [this, place] {
            state.PlaceCode = place.code;
            game.handOver(name(), place.town ? "GoingTown" : "GoingDangeon");
        };
    }
    ToTheHome.onClick = [this] {
        state.PlaceCode = 0;
        game.handOver(name(), "BringUp");
    };
    cancelButton = &ToTheHome;
}

void GoOut::opening() {
    const TrueFalse* flags[] = {&state.PlaceFlag1, &state.PlaceFlag2, &state.PlaceFlag3, &state.PlaceFlag4, &state.PlaceFlag5,
                                &state.PlaceFlag6, &state.PlaceFlag7, &state.PlaceFlag8, &state.PlaceFlag9, &state.PlaceFlag10,
                                &state.PlaceFlag11, &state.PlaceFlag12, &state.PlaceFlag13, &state.PlaceFlag14};
    // Flag n + 1 belongs to places[n + 1], since places[0] has no flag. Buttons are only revealed
    // here, never hidden.
    for (size_t n = 0; n < 14; ++n)
        if (flags[n]->isTrue()) places[n + 1]->visible = true;
}

}  // namespace kestrava
