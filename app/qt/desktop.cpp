#include "desktop.h"

#include <QApplication>
#include <QWidget>
#include <QScreen>
#include <algorithm>

#include "desktop_settings.h"
#include "game.h"
#include "look.h"

namespace kestrava {

namespace {

QRect availableArea(const QWidget* window) {
    const QScreen* display = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    return display ? display->availableGeometry() : QRect();
}

bool hasRunningTimer(const Screen& screen) {
    const std::vector<Timer*> timers = screen.timers();
    return std::any_of(timers.begin(), timers.end(), [](const Timer* t) { return t->enabled; });
}

}  // namespace

DesktopZoom startZoom(std::optional<int> asked, const DesktopSettings& settings, QSize available) {
    const int automatic = automaticZoom(kLargestScreen, available);
    return {asked.value_or(settings.zoom().value_or(automatic)), automatic, &settings};
}

Desktop::Desktop(Game& game, DesktopZoom zoom) : game_(game), zoom_(zoom), scale_(zoom.start) { look::apply(*qApp, scale_); }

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

void Desktop::activate(const std::string& screen, const std::string& control) {
    game_.host.activate(screen, control);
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

void Desktop::zoom(ZoomKey key) {
    int next = zoom_.automatic;
    if (key == ZoomKey::In) next = zoomIn(scale_.percent());
    if (key == ZoomKey::Out) next = zoomOut(scale_.percent());
    // Ctrl+0 forgets the choice: the next start asks the screen again. A file
    // that cannot be written leaves the zoom to this run.
    if (zoom_.settings) (void)zoom_.settings->setZoom(key == ZoomKey::Reset ? std::nullopt : std::optional<int>(next));
    setZoom(next);
}

void Desktop::setZoom(int percent) {
    if (percent == scale_.percent()) return;
    scale_ = Scale(percent);
    look::apply(*qApp, scale_);
    for (auto& [screen, window] : windows_) {
        // Kept exact: a window zoomed in and out again comes back to its place.
        const QPointF centre = QRectF(window->frameGeometry()).center();
        window->setScale(scale_);
        if (window->property("placed").toBool())
            window->move(placeCentred(window->frameGeometry().size(), centre, availableArea(window)));
    }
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
        const QRect area = availableArea(window);
        window->move(placeCentred(window->frameGeometry().size(), QRectF(area).center(), area));
    }
    window->show();
    window->raise();
    window->activateWindow();
    if (const Control* first = window->screen().firstFocus)
        if (QWidget* widget = window->widgetOf(first->name())) widget->setFocus(Qt::OtherFocusReason);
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

    // A window is built when its screen is first shown, or its timer first
    // runs: the picture store, never shown, never costs one.
    for (Screen* screen : screens) {
        if (auto it = windows_.find(screen); it != windows_.end()) it->second->sync();
        else if (screen->visible || hasRunningTimer(*screen)) windows_[screen] = new ScreenWindow(*screen, *this, scale_);
    }
    // Hide before showing, so that the window shown last has the focus.
    for (auto& [screen, window] : windows_)
        if (!screen->visible && window->isVisible()) window->hide();
    for (Screen* screen : screens) {
        auto it = windows_.find(screen);
        if (screen->visible && it != windows_.end() && !it->second->isVisible()) present(it->second);
    }
}

}  // namespace kestrava
