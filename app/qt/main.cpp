// kestrava [--dir PATH] [--render-screens DIR]: the desktop game.
#include <QApplication>
#include <QIcon>
#include <iostream>
#include <string>

#include "desktop.h"
#include "file_picture_importer.h"
#include "game.h"
#include "look.h"
#include "render_screens.h"
#include "sdl_sound_backend.h"

namespace {

const char* const kUsage = "usage: kestrava [--dir PATH] [--render-screens DIR]\n"
                           "  --dir PATH             the player's folder (saves, settings, own skills)\n"
                           "  --render-screens DIR   write a picture of every screen to DIR and quit\n";

// The game's icon in every size the build drew, found beside the data as the
// install puts it (<bin>/../share/icons), so that the windows carry it wherever
// the game is installed or built.
QIcon gameIcon(const std::filesystem::path& dataDir) {
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        const std::string side = std::to_string(size);
        const auto file = dataDir.parent_path() / "icons/hicolor" / (side + "x" + side) / "apps" / (KESTRAVA_APP_ID ".png");
        if (std::filesystem::exists(file)) icon.addFile(QString::fromStdString(file.string()), QSize(size, size));
    }
    return icon;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace kestrava;
    std::string dir, renderDir;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--dir" && i + 1 < argc) dir = argv[++i];
        else if (arg == "--render-screens" && i + 1 < argc) renderDir = argv[++i];
        else if (arg == "--help" || arg == "-h") {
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
    look::apply(app);

    const std::filesystem::path dataDir = GameFolder::dataDirBeside(argv[0]);
    QApplication::setWindowIcon(gameIcon(dataDir));
    if (!renderDir.empty()) return renderScreens(renderDir, dataDir, std::cout) ? 0 : 1;

    GameFolder folder(dir.empty() ? GameFolder::defaultPlayerDir() : std::filesystem::path(dir), dataDir);
    if (auto prepared = folder.preparePlayerDir(); !prepared) {
        std::cerr << "kestrava: " << prepared.error() << "\n";
        return 1;
    }
    Clock clock;
    Random random(clock);
    SdlSoundBackend speakers;
    Sound sound(folder, speakers);
    Game game(folder, random, sound);
    FilePictureImporter importer;
    game.importer = &importer;
    Desktop desktop(game);
    game.start();
    desktop.refresh();
    if (game.host.ended()) return 0;
    return QApplication::exec();
}
