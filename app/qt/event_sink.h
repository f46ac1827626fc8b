// Where a window sends what the player does. The desktop passes each event
// to the core's host and then redraws every window from the model.
#pragma once

#include <string>

#include "zoom.h"

namespace kestrava {

class EventSink {
public:
    virtual ~EventSink() = default;
    virtual void click(const std::string& screen, const std::string& control) = 0;
    virtual void type(const std::string& screen, const std::string& control, const std::string& text) = 0;
    virtual void chooseIndex(const std::string& screen, const std::string& control, int index) = 0;
    // A double-click or Enter on a list's chosen item.
    virtual void activate(const std::string& screen, const std::string& control) = 0;
    // A key the core knows: "Escape", "Enter" or "Space".
    virtual void key(const std::string& screen, const std::string& key) = 0;
    virtual void tick(const std::string& screen, const std::string& timer) = 0;
    virtual void windowClose(const std::string& screen) = 0;
    // The game's own zoom, for every window at once; the core knows nothing
    // of it.
    virtual void zoom(ZoomKey key) = 0;
};

// A sink for windows that only show (pictures of the screens): the player's
// events go nowhere.
class NoEvents : public EventSink {
public:
    void click(const std::string&, const std::string&) override {}
    void type(const std::string&, const std::string&, const std::string&) override {}
    void chooseIndex(const std::string&, const std::string&, int) override {}
    void activate(const std::string&, const std::string&) override {}
    void key(const std::string&, const std::string&) override {}
    void tick(const std::string&, const std::string&) override {}
    void windowClose(const std::string&) override {}
    void zoom(ZoomKey) override {}
};

}  // namespace kestrava
