#include "render_screens.h"

#include <QImage>
#include <QTemporaryDir>
#include <functional>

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

// One fresh game a picture; the player's folder is a temporary one so that
// nothing the player owns is read or written.
bool renderOne(const std::string& name, const GameFolder& folder, const std::filesystem::path& file, std::ostream& log,
               const SampleVariant* variant = nullptr) {
    QuietGame quiet(folder);
    Game& game = quiet.game;
    putSampleMonster(game.state);
    if (variant && variant->prepare) variant->prepare(game.state);
    showSampleScene(game, name);
    if (variant && variant->after) game.host.dispatch([&] { variant->after(game); });

    Screen* screen = game.host.find(name);
    if (!screen || !screen->visible) {
        log << name << ": not shown after opening, no picture\n";
        return false;
    }
    NoEvents nowhere;
    ScreenWindow window(*screen, nowhere);
    window.setAttribute(Qt::WA_DontShowOnScreen);
    window.show();
    // An effect the scene started is caught a quarter into its play, where a
    // struck picture swings furthest.
    holdEffectsAt(&window, 0.25);
    const QImage picture = window.grab().toImage();
    window.hide();
    if (!picture.save(QString::fromStdString(file.string()), "PNG")) {
        log << name << ": cannot write " << file.string() << "\n";
        return false;
    }
    log << file.string() << "\n";
    return true;
}

}  // namespace

bool renderScreens(const std::filesystem::path& outDir, const std::filesystem::path& dataDir, std::ostream& log) {
    std::error_code ec;
    std::filesystem::create_directories(outDir, ec);
    if (ec) {
        log << "cannot create " << outDir.string() << ": " << ec.message() << "\n";
        return false;
    }
    QTemporaryDir player;
    if (!player.isValid()) {
        log << "cannot make a temporary player folder\n";
        return false;
    }
    GameFolder folder(player.path().toStdString(), dataDir);

    const std::vector<std::string> names = screensToRender(QuietGame(folder).game);
    bool allWritten = true;
    for (const std::string& name : names)
        allWritten = renderOne(name, folder, outDir / (name + ".png"), log) && allWritten;
    for (const SampleVariant& v : sampleVariants())
        allWritten = renderOne(v.screen, folder, outDir / (v.file + ".png"), log, &v) && allWritten;
    return allWritten;
}

}  // namespace kestrava
