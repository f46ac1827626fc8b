// The desktop face: one window a loaded screen of the core. Every player
// event goes to the core's host and runs to its end; then refresh() reads the
// whole model again and brings every window up to date, showing, hiding and
// dropping windows as screens open and close. The Qt application quits when
// the game has ended. The zoom is the face's own: every window grows with it
// and keeps its centre.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "event_sink.h"
#include "screen_window.h"
#include "zoom.h"

namespace kestrava {

class Game;
class DesktopSettings;

// The zoom the desktop opens with, the one Ctrl+0 goes back to, and where the
// player's choice is remembered (nowhere when null).
struct DesktopZoom {
    int start = 100;
    int automatic = 100;
    const DesktopSettings* settings = nullptr;
};

// The zoom of a start on a screen with the given available area: the one
// asked for on the command line, else the one the player chose last, else
// the screen's own (automaticZoom).
DesktopZoom startZoom(std::optional<int> asked, const DesktopSettings& settings, QSize available);

class Desktop : public EventSink {
public:
    explicit Desktop(Game& game, DesktopZoom zoom = {});
    ~Desktop() override;
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    // Reads the model after an event and redraws what changed.
    void refresh();

    // The window of a loaded screen, or none.
    ScreenWindow* windowOf(const std::string& screen) const;

    void click(const std::string& screen, const std::string& control) override;
    void type(const std::string& screen, const std::string& control, const std::string& text) override;
    void chooseIndex(const std::string& screen, const std::string& control, int index) override;
    void activate(const std::string& screen, const std::string& control) override;
    void key(const std::string& screen, const std::string& key) override;
    void tick(const std::string& screen, const std::string& timer) override;
    void windowClose(const std::string& screen) override;
    // Steps the zoom, remembers the choice and grows every window.
    void zoom(ZoomKey key) override;

    int zoomPercent() const { return scale_.percent(); }

private:
    void setZoom(int percent);
    void drop(ScreenWindow* window);
    void present(ScreenWindow* window);

    Game& game_;
    DesktopZoom zoom_;
    Scale scale_;
    // Keyed by the screen object: a screen closed and shown again is a new
    // object and gets a new window. Closed screens are freed at the end of
    // the event that closed them, and refresh() runs after every event, so
    // an address is never reused behind our back.
    std::map<const Screen*, ScreenWindow*> windows_;
    bool quitting_ = false;
};

}  // namespace kestrava
