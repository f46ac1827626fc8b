#include "raising/picture_entry.h"

#include <algorithm>
#include <cstdlib>

#include "data/ready_pictures.h"
#include "game.h"
#include "media/gif.h"
#include "state/monster_name.h"
#include "state/shift_jis.h"

namespace kestrava {
namespace {

// The monster's own picture is as large as the main screen's picture box.
constexpr int kPictureSide = 61;

// The longest folder path the screen's text shows whole, in characters: one
// line of its text.
constexpr size_t kLongestShownFolder = 40;

// The path without "." or ".." parts and without a separator at its end.
std::filesystem::path plain(const std::filesystem::path& path) {
    std::filesystem::path p = path.lexically_normal();
    while (p.has_relative_path() && !p.has_filename()) p = p.parent_path();
    return p;
}

}  // namespace

std::string folderAsShown(const std::filesystem::path& folder, const std::filesystem::path& home) {
    std::filesystem::path shown = plain(folder);
    if (plain(home).has_relative_path()) {
        const std::filesystem::path inside = shown.lexically_relative(plain(home));
        if (!inside.empty() && *inside.begin() != "..") shown = inside == "." ? "~" : "~" / inside;
    }
    const std::string text = shown.generic_string();
    if (characterCount(text) <= kLongestShownFolder) return text;
    // The last folders, as many as fit behind "…/"; the last one whole
    // however long it is.
    std::string tail;
    for (auto part = shown.end(); part != shown.begin();) {
        --part;
        const std::string name = part->generic_string();
        if (name == "/") continue;
        const std::string longer = tail.empty() ? name : name + "/" + tail;
        if (!tail.empty() && characterCount("…/" + longer) > kLongestShownFolder) break;
        tail = longer;
    }
    return "…/" + tail;
}

static_assert(kReadyPicturesPerSpecies == 3, "one picture box for each ready picture of a species");

PictureEntry::PictureEntry(Game& g) : Screen(g, "PictureEntry", "GIFファイルの読み込み", 440, 380) {
    Problem.foreColor = 0xC00000;
    Problem.visible = false;
    for (Control* c : std::initializer_list<Control*>{&ReadyBack, &Ready1, &Ready2, &Ready3, &ReadyNext, &ReadyKind, &ReadyHint})
        c->container = &ReadyFrame;
    for (Control* c : std::initializer_list<Control*>{&ImportPath, &ImportButton}) c->container = &ImportFrame;
    for (size_t i = 0; i < readyBoxes_.size(); ++i) {
        readyBoxes_[i]->border = true;
        readyBoxes_[i]->stretch = true;
        readyBoxes_[i]->onClick = [this, i] { chooseReady(i); };
    }
    ReadyKind.align = Align::Center;
    ReadyHint.fontSize = 8;
    ImportButton.fileDialog = FileDialog{"ImportPath", "画像 (*.png *.jpg *.jpeg *.gif *.bmp)"};

    Command1.onClick = [this] { load(); };
    Command2.onClick = [this] {
        state.HasPicture = TrueFalse::of(false);
        game.handOver(name(), "BringUp");
    };
    ReadyBack.onClick = [this] { turnPage(-1); };
    ReadyNext.onClick = [this] { turnPage(1); };
    ImportButton.onClick = [this] { import(); };
}

std::string PictureEntry::folderName() const {
    const char* home = std::getenv("HOME");
    return folderAsShown(game.folder.playerDir(), home ? home : "");
}

void PictureEntry::opening() {
    Label1.caption = "61×61サイズのモンスターの画像ファイルを読みこみますか？読みこむ場合は、GIFファイルの名前を、モンスター名と一致させ、"
                     "ゲームフォルダ（" + folderName() + "）に入れるようにして下さい。エラーの原因になります。";
    // The monster's own species comes first; a species the list does not
    // know (an old save) starts at the catch-all one.
    const std::string kind = state.Kind.str();
    auto own = std::find(kSpecies.begin(), kSpecies.end(), kind);
    if (own == kSpecies.end()) own = std::find(kSpecies.begin(), kSpecies.end(), kDefaultSpecies);
    ownKind_ = static_cast<size_t>(own - kSpecies.begin());
    page_ = 0;
    showPage();
    // Without an importer there is nothing to turn a file of the player's
    // into a picture.
    const bool canImport = game.importer != nullptr;
    for (Control* c : std::initializer_list<Control*>{&ImportFrame, &ImportPath, &ImportButton}) c->visible = canImport;
}

void PictureEntry::showPage() {
    const size_t kind = (ownKind_ + page_) % kSpecies.size();
    for (size_t i = 0; i < readyBoxes_.size(); ++i) readyBoxes_[i]->picture = game.picture(readyPicturePath(kind, static_cast<int>(i)));
    ReadyKind.caption = std::string(kSpecies[kind]) + "の絵（" + std::to_string(page_ + 1) + "/" + std::to_string(kSpecies.size()) + "）";
}

void PictureEntry::turnPage(int step) {
    const size_t pages = kSpecies.size();
    page_ = step > 0 ? (page_ + 1) % pages : (page_ + pages - 1) % pages;
    showPage();
}

void PictureEntry::tell(const std::string& problem) {
    Problem.caption = problem;
    Problem.visible = true;
}

void PictureEntry::load() {
    // The picture must really load: the monster never gets a picture it
    // cannot show.
    const std::string file = state.MonsterName + ".gif";
    if (monsterNameProblem(state.MonsterName.str()) || !game.folder.locate(file)) {
        tell("「" + file + "」が見つかりません。ゲームフォルダ（" + folderName() + "）に置いて下さい。");
        return;
    }
    auto picture = game.pictures.load(game.folder, file);
    if (!picture) {
        tell("「" + file + "」はGIF画像として読みこめませんでした。");
        return;
    }
    state.MonsterPicture = picture.value();
    state.HasPicture = TrueFalse::of(true);
    game.handOver(name(), "BringUp");
}

void PictureEntry::chooseReady(size_t box) {
    const size_t kind = (ownKind_ + page_) % kSpecies.size();
    auto bytes = readPictureFile(game.folder, readyPicturePath(kind, static_cast<int>(box)));
    if (!bytes) {
        tell("この絵は読みこめませんでした。");
        return;
    }
    registerGif(bytes.value());
}

void PictureEntry::import() {
    if (!game.importer) return;
    const std::string path = ImportPath.text;
    if (path.empty()) {
        tell("画像ファイルの場所を入れて下さい。");
        return;
    }
    const std::filesystem::path file(path);
    auto gif = game.importer->monsterGif(file, kPictureSide);
    if (!gif) {
        tell("「" + file.filename().string() + "」は画像として読みこめませんでした。PNG、JPEG、GIF、BMPの画像を選んで下さい。");
        return;
    }
    registerGif(gif.value());
}

void PictureEntry::registerGif(const std::string& bytes) {
    const std::string file = state.MonsterName + ".gif";
    if (monsterNameProblem(state.MonsterName.str())) {
        tell("この名前では画像ファイルを作れません。");
        return;
    }
    // Only a picture that reads back may take the place of the old one.
    if (!decodeGif(bytes, file)) {
        tell("画像を作れませんでした。今の画像はそのままです。");
        return;
    }
    if (!game.folder.write(file, bytes)) {
        tell("「" + file + "」を書きこめませんでした。今の画像はそのままです。");
        return;
    }
    load();
}

}  // namespace kestrava
