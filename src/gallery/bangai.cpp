/*
 * Pages through the gallery by keeping the page number in the game state and redrawing from a
 * table row. The buttons change GalleryPage within 0 to 29 and then call EVEVE, which picks the
 * visible box, the picture and the texts. The three boxes share one place, so exactly one may be
 * visible.
 */
#include "gallery/bangai.h"

#include "data/gallery_pages.h"
#include "game.h"

namespace kestrava {

Bangai::Bangai(Game& g) : Screen(g, "Bangai", "Kestrava 設定資料集", 500, 260) {
    for (PictureBox* box : {&Picture1, &MFace, &Picture2}) {
        box->border = true;
        box->stretch = true;
    }
    Label1.bold = true;
    Label1.fontSize = 12;
    Command1.onClick = [this] {
        state.GalleryPage = state.GalleryPage < 29 ? state.GalleryPage + 1 : 29;
        EVEVE();
    };
    Command2.onClick = [this] {
        state.GalleryPage = state.GalleryPage > 0 ? state.GalleryPage - 1 : 0;
        EVEVE();
    };
    Command3.onClick = [this] {
        state.GalleryPage = 0;
        game.handOver(name(), "BringUp");
    };
    cancelButton = &Command3;
}

// Shows the introduction rather than row 0. Next goes to page 1; row 0 appears on pressing
// previous.
void Bangai::opening() {
    Picture1.visible = true;
    MFace.visible = false;
    Picture2.visible = false;
    Picture1.picture = game.builtinPicture("Face_SatanCarol2");
    Label1.caption = "Kestrava 設定資料集";
    Label2.caption = std::string(kGalleryIntroduction);
    state.GalleryPage = 0;
}

void Bangai::EVEVE() {
    const long long page = state.GalleryPage;
    // Later tests override earlier ones, so their order matters: page 27 first shows MFace, then
    // Picture2 replaces it.
    if (page < 14) {
        Picture1.visible = true;
        MFace.visible = Picture2.visible = false;
    }
    if (page > 13) {
        MFace.visible = true;
        Picture1.visible = Picture2.visible = false;
    }
    if (page > 24) {
        Picture2.visible = true;
        Picture1.visible = MFace.visible = false;
    }
    const GalleryPage& row = kGalleryPages[page >= 0 && page < 30 ? static_cast<size_t>(page) : 0];
    // Stays empty when the monster has no picture, which clears the box.
    Picture picture;
    switch (row.source) {
    case GalleryPage::Source::Builtin: picture = game.builtinPicture(row.picture); break;
    case GalleryPage::Source::File: picture = game.picture(row.picture); break;
    case GalleryPage::Source::MonsterFace:
        // The picture the main screen shows: the monster's own, if it has one.
        if (state.HasPicture.isTrue()) picture = state.MonsterPicture;
        break;
    }
    PictureBox* boxes[] = {&Picture1, &MFace, &Picture2};
    // The row's box must be the one made visible above, or the picture lands in a hidden one.
    boxes[static_cast<size_t>(row.box)]->picture = picture;
    Label1.caption = std::string(row.title);
    Label2.caption = std::string(row.text);
}

}  // namespace kestrava
