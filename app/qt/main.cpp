// kestrava [--dir PATH] [--zoom PERCENT] [--render-screens DIR]: the desktop game.
#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <charconv>
#include <iostream>
#include <optional>
#include <string>

#include "desktop.h"
#include "desktop_settings.h"
#include "file_picture_importer.h"
#include "first_frame_exit.h"
#include "game_icon.h"
#include "game.h"
#include "look.h"
#include "render_screens.h"
#include "sound_module.h"
#include "zoom.h"

namespace {

const char* const kUsage = "usage: kestrava [--dir PATH] [--zoom PERCENT] [--render-screens DIR]\n"
                           "  --dir PATH             the player's folder (saves, settings, own skills)\n"
                           "  --zoom PERCENT         open at 100, 150, 200, 250 or 300 %, for this run only\n"
                           "  --render-screens DIR   write a picture of every screen to DIR and quit\n";

std::optional<int> zoomArgument(const std::string& text) {
    int percent = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), percent);
    if (error != std::errc() || end != text.data() + text.size() || !kestrava::isZoomStep(percent)) return std::nullopt;
    return percent;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace kestrava;
    std::string dir, renderDir;
    std::optional<int> zoom;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--dir" && i + 1 < argc) dir = argv[++i];
        else if (arg == "--render-screens" && i + 1 < argc) renderDir = argv[++i];
        else if (arg == "--zoom" && i + 1 < argc) {
            zoom = zoomArgument(argv[++i]);
            if (!zoom) {
                std::cerr << "kestrava: the zoom is one of 100, 150, 200, 250 and 300\n" << kUsage;
                return 2;
            }
        } else if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return 0;
        } else {
            std::cerr << "kestrava: unknown argument " << arg << "\n" << kUsage;
            return 2;
        }
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName("kestrava");
    // The desktop ties the windows to the menu entry, and so to its icon, by
    // this name.
    QGuiApplication::setDesktopFileName(KESTRAVA_APP_ID);
    // Windows come and go as screens hand over; the game says when it ends.
    QApplication::setQuitOnLastWindowClosed(false);
    exitAfterFirstFrameWhenAsked(app);

    const std::filesystem::path dataDir = GameFolder::dataDirBeside(argv[0]);
    QApplication::setWindowIcon(gameIcon(dataDir, KESTRAVA_APP_ID));
    GameFolder folder(dir.empty() ? GameFolder::defaultPlayerDir() : std::filesystem::path(dir), dataDir);
    // A game that cannot start says why on stderr and, when it is to be
    // played, in a message box before any window of the game opens.
    const auto refuse = [&renderDir](const std::string& why) {
        std::cerr << "kestrava: " << why << "\n";
        // A platform that shows nothing (offscreen) has no one to close a box.
        if (renderDir.empty() && QGuiApplication::platformName() != "offscreen")
            QMessageBox::critical(nullptr, "Kestrava", QString::fromStdString(why));
        return 1;
    };
    if (auto missing = folder.missingData()) return refuse(*missing);
    if (!look::addGameFonts(dataDir)) std::cerr << "kestrava: the game's font is missing from " << dataDir.string() << "/fonts\n";
    if (!renderDir.empty()) {
        const Scale scale(zoom.value_or(100));
        look::apply(app, scale);
        return renderScreens(renderDir, dataDir, scale, std::cout) ? 0 : 1;
    }

    // The folder's lock, held until the program ends.
    auto prepared = folder.preparePlayerDir();
    if (!prepared) return refuse(prepared.error());
    if (!prepared->held()) std::cerr << "kestrava: " << PlayerLock::kUnlockedWarning << "\n";
    const DesktopSettings settings(folder.playerDir() / DesktopSettings::kFileName);
    const QScreen* display = QGuiApplication::primaryScreen();
    const DesktopZoom opening = startZoom(zoom, settings, display ? display->availableGeometry().size() : QSize());

    Clock clock;
    Random random(clock);
    LateSoundBackend speakers([&] { return loadSoundModule(soundModuleFor(dataDir)); });
    Sound sound(folder, speakers);
    Game game(folder, random, sound);
    FilePictureImporter importer;
    game.importer = &importer;
    Desktop desktop(game, opening);
    game.start();
    desktop.refresh();
    if (game.host.ended()) return 0;
    return QApplication::exec();
}
