/*
 * Enters the game's screens into the host by name at construction; from then on screens are shown
 * and closed by those names. Both picture lookups turn a failure into the empty picture, so
 * callers have no error to handle.
 */
#include "game.h"

#include "media/picture_form.h"
#include "battle/screens.h"
#include "dungeons/screens.h"
#include "gallery/screens.h"
#include "items/screens.h"
#include "outings/screens.h"
#include "raising/screens.h"
#include "skills/screens.h"
#include "tournament/screens.h"
#include "visitors/screens.h"

namespace kestrava {

// The host is built before folder, random and sound are bound, so its constructor may keep this
// Game but not use them.
Game::Game(const GameFolder& folder_, Random& random_, Sound& sound_)
    : host(*this), folder(folder_), skillFiles(folder_), random(random_), sound(sound_) {
    host.registerScreen("PictureForm", [](Game& g) { return std::make_unique<PictureForm>(g); });
    registerRaisingScreens(host);
    registerBattleScreens(host);
    registerOutingScreens(host);
    registerSkillScreens(host);
    registerItemScreens(host);
    registerVisitorScreens(host);
    registerDungeonScreens(host);
    registerTournamentScreens(host);
    registerGalleryScreens(host);
}

void Game::start() {
    host.dispatch([&] { host.show("Title"); });
}

Picture Game::builtinPicture(std::string_view name) {
    auto* store = dynamic_cast<PictureForm*>(host.load("PictureForm"));
    return store ? store->picture(name) : Picture{};
}

Picture Game::picture(std::string_view path) const {
    auto loaded = pictures.load(folder, path);
    return loaded ? loaded.value() : Picture{};
}

void Game::handOver(std::string_view from, std::string_view to) {
    // Returning before the close keeps the current screen open when the next one is unknown.
    if (!host.knows(to)) return;
    std::string fromName(from);  // the caller's name may die with its screen
    host.show(to);
    host.close(fromName);
}

}  // namespace kestrava
