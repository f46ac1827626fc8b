#include "render_screens.h"

#include <QImage>
#include <QtGlobal>
#include <QTemporaryDir>

#include "file_picture_importer.h"
#include "fixture.h"
#include "game.h"
#include "pulse_effect.h"
#include "screen_window.h"

namespace kestrava {

std::vector<std::string> screensToRender(const Game& game) {
    std::vector<std::string> names;
    for (const std::string& name : game.host.knownScreens())
        if (name != "PictureForm") names.push_back(name);
    return names;
}

namespace {

// A game with silent sound and a fixed random seed, that imports pictures as
// the desktop game does.
struct QuietGame {
    explicit QuietGame(const GameFolder& folder) : random(clock), sound(folder, silence), game(folder, random, sound) {
        random.seed(1);
        game.importer = &importer;
    }
    Clock clock;
    Random random;
    RecordingSoundBackend silence;
    Sound sound;
    FilePictureImporter importer;
    Game game;
};

}  // namespace

std::vector<ScreenShot> screenShots(const GameFolder& folder) {
    std::vector<ScreenShot> shots;
    for (const std::string& name : screensToRender(QuietGame(folder).game)) shots.push_back({name, name});
    for (const SampleVariant& v : sampleVariants()) shots.push_back({v.file, v.screen, &v});
    return shots;
}

bool withScreenWindow(const ScreenShot& shot, const GameFolder& folder, const Scale& scale,
                      const std::function<void(GameState&)>& monster, const std::function<bool(ScreenWindow&)>& look,
                      std::ostream& log) {
    QuietGame quiet(folder);
    Game& game = quiet.game;
    monster(game.state);
    if (shot.variant && shot.variant->prepare) shot.variant->prepare(game.state);
    showSampleScene(game, shot.screen);
    if (shot.variant && shot.variant->after) game.host.dispatch([&] { shot.variant->after(game); });

    Screen* screen = game.host.find(shot.screen);
    if (!screen || !screen->visible) {
        log << shot.file << ": not shown after opening, no picture\n";
        return false;
    }
    NoEvents nowhere;
    ScreenWindow window(*screen, nowhere, scale);
    window.setAttribute(Qt::WA_DontShowOnScreen);
    window.show();
    // An effect the scene started is caught a quarter into its play, where a
    // struck picture swings furthest.
    holdEffectsAt(&window, 0.25);
    const bool good = look(window);
    window.hide();
    return good;
}

bool renderScreens(const std::filesystem::path& outDir, const std::filesystem::path& dataDir, const Scale& scale,
                   std::ostream& log) {
    std::error_code ec;
    std::filesystem::create_directories(outDir, ec);
    if (ec) {
        log << "cannot create " << outDir.string() << ": " << ec.message() << "\n";
        return false;
    }
    // A temporary player folder: nothing the player owns is read or written.
    QTemporaryDir player;
    if (!player.isValid()) {
        log << "cannot make a temporary player folder\n";
        return false;
    }
    // The player's folder where a player's is by default, under a home of
    // its own: the screens that name the folder show "~/.local/share/kestrava"
    // on every run, wherever the temporary folder is.
    const QByteArray home = qgetenv("HOME");
    qputenv("HOME", player.path().toLocal8Bit());
    struct HomeBack {
        QByteArray home;
        ~HomeBack() { qputenv("HOME", home); }
    } homeBack{home};
    GameFolder folder(player.path().toStdString() + "/.local/share/kestrava", dataDir);
    std::filesystem::create_directories(folder.playerDir(), ec);
    if (ec) {
        log << "cannot create " << folder.playerDir().string() << ": " << ec.message() << "\n";
        return false;
    }

    bool allWritten = true;
    for (const ScreenShot& shot : screenShots(folder)) {
        const std::filesystem::path file = outDir / (shot.file + ".png");
        const bool written = withScreenWindow(shot, folder, scale, putSampleMonster, [&](ScreenWindow& window) {
            if (window.grab().toImage().save(QString::fromStdString(file.string()), "PNG")) return true;
            log << shot.file << ": cannot write " << file.string() << "\n";
            return false;
        }, log);
        if (written) log << file.string() << "\n";
        allWritten = written && allWritten;
    }
    return allWritten;
}

}  // namespace kestrava
