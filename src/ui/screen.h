// A screen: one fixed-size window with its controls and timers. A screen
// class owns its controls as members and lays them out in its constructor;
// opening() runs its opening steps when the host loads it.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/control.h"

namespace kestrava {

class Game;
struct GameState;

// The bounds of every window the game shows (the visitor screen is the
// widest, the status screen the tallest): a face scales all its windows
// alike to fit this. The desktop tests keep it true.
inline constexpr int kLargestScreenWidth = 576;
inline constexpr int kLargestScreenHeight = 380;

class Screen {
public:
    Screen(Game& game, std::string name, std::string caption, int width, int height);
    virtual ~Screen() = default;
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    // The opening steps, run once when the screen is loaded.
    virtual void opening() {}

    const std::string& name() const { return name_; }
    const std::vector<Control*>& controls() const { return controls_; }
    Control* find(std::string_view controlName) const;
    std::vector<Timer*> timers() const;

    // Window properties.
    std::string caption;
    int width;   // client size in pixels
    int height;
    bool borderless = false;   // no title bar or frame at all
    bool inTaskbar = true;
    bool closeBox = false;     // the window manager's close box; a screen with a cancelButton has one anyway
    bool visible = false;
    bool enabled = true;
    std::optional<Rgb> backColor;
    Picture background;  // drawn stretched behind the controls
    // The screen's cancel or leave button, if any: the Escape key and the
    // window manager's close press it.
    Button* cancelButton = nullptr;
    // The control a player would press next as the screen opens (the
    // battle's "Fight!", the main screen's "メニュー"); the first that takes
    // the keyboard, in the controls' order, when none is named.
    Control* firstFocus = nullptr;
    // A key the screen takes itself ("Escape", "Enter" or "Space"), before
    // Escape falls to the cancel button; it returns whether it used the key.
    std::function<bool(std::string_view key)> onKey;

    // Called by each control's constructor, in declaration order.
    void adopt(Control* control) { controls_.push_back(control); }

protected:
    Game& game;
    GameState& state;

private:
    std::string name_;
    std::vector<Control*> controls_;
};

}  // namespace kestrava
