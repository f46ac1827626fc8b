#include "media/picture_form.h"

#include "game.h"

namespace kestrava {

const std::vector<std::string_view>& PictureForm::boxNames() {
    static const std::vector<std::string_view> names = {
        "Picture1", "Picture2", "Picture3", "Picture4", "Picture5", "Picture6", "Picture7", "Picture8",
        "Picture9", "Picture10", "Picture11", "TitleBack", "BattleBack", "EventsA", "EntryOr", "GrandPrix",
        "Face_Bill", "Face_Carol", "Face_Elm", "Face_Elm_Death", "Face_Fact", "Face_Father", "Face_Grace",
        "Face_Jack", "Face_KT", "Face_Michael", "Face_Mother", "Face_Santa", "Face_SatanCarol",
        "Face_SatanCarol2", "Face_Tom", "Face_Vivian",
    };
    return names;
}

PictureForm::PictureForm(Game& g) : Screen(g, "PictureForm", "PictureForm", 640, 480) {
    for (std::string_view name : boxNames()) boxes_.push_back(std::make_unique<PictureBox>(*this, std::string(name), Rect{0, 0, 96, 96}));
}

Picture PictureForm::builtin(std::string_view name) const {
    // Each built-in picture ships as builtin/<Name>.gif; it keeps the source
    // "builtin:<Name>" wherever it is copied to.
    Picture p = game.picture("builtin/" + std::string(name) + ".gif");
    if (!p.isEmpty()) p.source = "builtin:" + std::string(name);
    return p;
}

Picture PictureForm::picture(std::string_view boxName) {
    Picture* held = &background;
    if (boxName != "PictureForm") {
        auto* box = dynamic_cast<PictureBox*>(find(boxName));
        if (!box) return {};
        held = &box->picture;
    }
    // Picture6 is the empty picture by design: the battle screen clears its
    // opponent image with it.
    if (!filled_.contains(boxName)) {
        if (boxName != "Picture6") *held = builtin(boxName);
        filled_.emplace(boxName);
    }
    return *held;
}

}  // namespace kestrava
