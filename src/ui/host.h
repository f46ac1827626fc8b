// The host keeps the loaded screens and dispatches the player's events to
// them, one at a time, each to its end. Screens reach one another only
// through the host and GameState.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "state/result.h"
#include "ui/screen.h"

namespace kestrava {

class Host {
public:
    using Factory = std::function<std::unique_ptr<Screen>(Game&)>;

    explicit Host(Game& game) : game_(game) {}

    void registerScreen(std::string name, Factory factory);
    bool knows(std::string_view name) const;
    std::vector<std::string> knownScreens() const;

    // The form lifecycle. load creates the screen and runs its opening steps
    // once; show loads it if needed and makes it visible; close unloads it
    // (its next show builds it afresh).
    Screen* load(std::string_view name);
    Screen* show(std::string_view name);
    void hide(std::string_view name);
    void close(std::string_view name);
    void enable(std::string_view name);
    void disable(std::string_view name);
    void endProgram();
    bool ended() const { return ended_; }

    Screen* find(std::string_view name) const;
    template <typename T>
    T* find(std::string_view name) const { return dynamic_cast<T*>(find(name)); }
    // The loaded screens in the order they were loaded.
    std::vector<Screen*> screens() const;

    // Events, as a player makes them. Each checks that the target can take
    // the event, runs it to its end, then frees the screens it closed.
    Status click(std::string_view screen, std::string_view control);
    Status type(std::string_view screen, std::string_view control, const std::string& text);
    Status choose(std::string_view screen, std::string_view control, std::string_view item);
    Status chooseIndex(std::string_view screen, std::string_view control, int index);
    // A double-click or Enter on a list's chosen item; refused when no item
    // is chosen.
    Status activate(std::string_view screen, std::string_view control);
    // "Escape", "Enter" or "Space": the screen's own key handler first, then
    // Escape presses the screen's cancel button.
    Status key(std::string_view screen, std::string_view key);
    Result<int> tick(std::string_view screen, std::string_view timer, int times = 1);
    // A window closed by the window manager: taken as its Escape key, if it
    // has one; otherwise refused, so that the game never loses a screen it
    // relies on.
    Status windowClose(std::string_view screen);

    // Runs any piece of work as one event (used for a hand-over step set up
    // by a test or the console).
    void dispatch(const std::function<void()>& work);

private:
    Result<Control*> reachable(std::string_view screen, std::string_view control) const;
    void freeClosed();

    Game& game_;
    std::vector<std::pair<std::string, Factory>> factories_;
    std::vector<std::unique_ptr<Screen>> loaded_;
    std::vector<std::unique_ptr<Screen>> closed_;
    bool ended_ = false;
    int depth_ = 0;
};

}  // namespace kestrava
