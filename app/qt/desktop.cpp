#include "desktop.h"

#include <QApplication>
#include <QScreen>
#include <algorithm>

#include "game.h"

namespace kestrava {

Desktop::Desktop(Game& game) : game_(game) {}

Desktop::~Desktop() {
    for (auto& [screen, window] : windows_) {
        window->retire();
        delete window;
    }
}

ScreenWindow* Desktop::windowOf(const std::string& screen) const {
    for (const auto& [model, window] : windows_)
        if (model->name() == screen) return window;
    return nullptr;
}

void Desktop::click(const std::string& screen, const std::string& control) {
    game_.host.click(screen, control);
    refresh();
}

void Desktop::type(const std::string& screen, const std::string& control, const std::string& text) {
    game_.host.type(screen, control, text);
    refresh();
}

void Desktop::chooseIndex(const std::string& screen, const std::string& control, int index) {
    game_.host.chooseIndex(screen, control, index);
    refresh();
}

void Desktop::key(const std::string& screen, const std::string& key) {
    game_.host.key(screen, key);
    refresh();
}

void Desktop::tick(const std::string& screen, const std::string& timer) {
    game_.host.tick(screen, timer, 1);
    refresh();
}

void Desktop::windowClose(const std::string& screen) {
    // Refused when the screen has no Escape button: its window stays.
    game_.host.windowClose(screen);
    refresh();
}

void Desktop::drop(ScreenWindow* window) {
    window->retire();
    window->hide();
    // The window may be the one whose signal is running right now.
    window->deleteLater();
}

void Desktop::present(ScreenWindow* window) {
    if (!window->property("placed").toBool()) {
        window->setProperty("placed", true);
        if (QScreen* display = QGuiApplication::primaryScreen()) {
            const QRect area = display->availableGeometry();
            window->move(area.center() - QPoint(window->width() / 2, window->height() / 2));
        }
    }
    window->show();
    window->raise();
    window->activateWindow();
}

void Desktop::refresh() {
    if (game_.host.ended()) {
        for (auto& [screen, window] : windows_) drop(window);
        windows_.clear();
        if (!quitting_) {
            quitting_ = true;
            QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
        }
        return;
    }

    const std::vector<Screen*> screens = game_.host.screens();
    for (auto it = windows_.begin(); it != windows_.end();) {
        if (std::find(screens.begin(), screens.end(), it->first) != screens.end()) {
            ++it;
            continue;
        }
        drop(it->second);
        it = windows_.erase(it);
    }

    for (Screen* screen : screens) {
        ScreenWindow*& window = windows_[screen];
        if (!window) window = new ScreenWindow(*screen, *this);
        else window->sync();
    }
    // Hide before showing, so that the window shown last has the focus.
    for (auto& [screen, window] : windows_)
        if (!screen->visible && window->isVisible()) window->hide();
    for (Screen* screen : screens) {
        ScreenWindow* window = windows_[screen];
        if (screen->visible && !window->isVisible()) present(window);
    }
}

}  // namespace kestrava
