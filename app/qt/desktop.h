// The desktop face: one window a loaded screen of the core. Every player
// event goes to the core's host and runs to its end; then refresh() reads the
// whole model again and brings every window up to date, showing, hiding and
// dropping windows as screens open and close. The Qt application quits when
// the game has ended.
#pragma once

#include <map>
#include <string>

#include "event_sink.h"
#include "screen_window.h"

namespace kestrava {

class Game;

class Desktop : public EventSink {
public:
    explicit Desktop(Game& game);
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
    void key(const std::string& screen, const std::string& key) override;
    void tick(const std::string& screen, const std::string& timer) override;
    void windowClose(const std::string& screen) override;

private:
    void drop(ScreenWindow* window);
    void present(ScreenWindow* window);

    Game& game_;
    // Keyed by the screen object: a screen closed and shown again is a new
    // object and gets a new window. Closed screens are freed at the end of
    // the event that closed them, and refresh() runs after every event, so
    // an address is never reused behind our back.
    std::map<const Screen*, ScreenWindow*> windows_;
    bool quitting_ = false;
};

}  // namespace kestrava
