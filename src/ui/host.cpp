/*
 * Builds screens from registered factories, owns them while they are loaded, and runs player
 * events against them. An event first looks up its target, usually through reachable(), and then
 * runs the handler inside dispatch(). Handlers may call back into show(), close() and the rest, so
 * depth_ counts how many pieces of work are nested. A closed screen moves from loaded_ to closed_
 * and is destroyed only when depth_ is back at zero, which keeps a running handler's own screen
 * alive.
 */
#include "ui/host.h"

#include <algorithm>

namespace kestrava {

// Names are not checked for duplicates: load() takes the first match, so a second factory under
// the same name is never used, though knownScreens() lists the name twice.
void Host::registerScreen(std::string name, Factory factory) { factories_.emplace_back(std::move(name), std::move(factory)); }

bool Host::knows(std::string_view name) const {
    return std::any_of(factories_.begin(), factories_.end(), [&](const auto& f) { return f.first == name; });
}

std::vector<std::string> Host::knownScreens() const {
    std::vector<std::string> names;
    for (const auto& f : factories_) names.push_back(f.first);
    return names;
}

// Searches loaded_ only, so a closed screen still waiting in closed_ is no longer found and its
// name can be loaded afresh.
Screen* Host::find(std::string_view name) const {
    for (const auto& s : loaded_)
        if (s->name() == name) return s.get();
    return nullptr;
}

std::vector<Screen*> Host::screens() const {
    std::vector<Screen*> out;
    for (const auto& s : loaded_) out.push_back(s.get());
    return out;
}

Screen* Host::load(std::string_view name) {
    if (Screen* s = find(name)) return s;
    auto f = std::find_if(factories_.begin(), factories_.end(), [&](const auto& e) { return e.first == name; });
    if (f == factories_.end()) return nullptr;
    ++depth_;
    // The screen joins loaded_ before its opening steps run, so a nested load() of the same name
    // finds it instead of building a second one.
    loaded_.push_back(f->second(game_));
    // The plain pointer stays good if the opening steps load more screens: the vector may move its
    // unique_ptrs, but not the screens they own.
    Screen* screen = loaded_.back().get();
    screen->opening();
    --depth_;
    freeClosed();
    return screen;
}

Screen* Host::show(std::string_view name) {
    // Keeps load() from freeing a screen that closed itself while opening, so the pointer compared
    // below still belongs to that screen and to no newer one.
    ++depth_;
    Screen* screen = load(name);
    // The opening steps may already have handed over and closed the screen.
    if (screen && find(name) == screen) screen->visible = true;
    --depth_;
    freeClosed();
    // Looked up again because the screen may be gone by now; the result is null for an unknown
    // name or a screen that closed itself.
    return find(name);
}

void Host::hide(std::string_view name) {
    if (Screen* s = find(name)) s->visible = false;
}

void Host::close(std::string_view name) {
    auto it = std::find_if(loaded_.begin(), loaded_.end(), [&](const auto& s) { return s->name() == name; });
    if (it == loaded_.end()) return;
    (*it)->visible = false;
    // The screen may be running the very handler that closes it: keep it
    // alive until the event is over.
    closed_.push_back(std::move(*it));
    // The moved-from slot holds null and find() calls name() on each slot, so it is erased before
    // another search can run.
    loaded_.erase(it);
    freeClosed();
}

void Host::enable(std::string_view name) {
    if (Screen* s = find(name)) s->enabled = true;
}

void Host::disable(std::string_view name) {
    if (Screen* s = find(name)) s->enabled = false;
}

// Screens are hidden but stay loaded, since the call may come from one of their handlers. From
// here on reachable() refuses its events and a running tick() loop stops.
void Host::endProgram() {
    ended_ = true;
    for (auto& s : loaded_) s->visible = false;
}

// Calls may nest. A handler at depth 1 that shows an unloaded screen goes to 2 in show() and 3 in
// load(); closed screens are freed only once the count returns to 0.
void Host::dispatch(const std::function<void()>& work) {
    ++depth_;
    work();
    --depth_;
    freeClosed();
}

void Host::freeClosed() {
    if (depth_ == 0) closed_.clear();
}

Result<Control*> Host::reachable(std::string_view screenName, std::string_view controlName) const {
    if (ended_) return Result<Control*>::fail("the program has ended");
    Screen* screen = find(screenName);
    if (!screen) return Result<Control*>::fail(std::string(screenName) + " is not loaded");
    if (!screen->visible) return Result<Control*>::fail(std::string(screenName) + " is hidden");
    if (!screen->enabled) return Result<Control*>::fail(std::string(screenName) + " is disabled");
    Control* control = screen->find(controlName);
    if (!control) return Result<Control*>::fail(std::string(screenName) + " has no control " + std::string(controlName));
    // Walks from the control outwards through its containers, so a visible button in a hidden
    // frame is refused. The message names the control asked for, not the container.
    for (const Control* c = control; c; c = c->container) {
        if (!c->visible) return Result<Control*>::fail(std::string(controlName) + " is hidden");
        if (!c->enabled) return Result<Control*>::fail(std::string(controlName) + " is disabled");
    }
    return Result<Control*>::ok(control);
}

Status Host::click(std::string_view screen, std::string_view control) {
    auto target = reachable(screen, control);
    if (!target) return Status::fail(target.error());
    Control* c = target.value();
    if (c->type() == ControlType::Timer) return Status::fail(std::string(control) + " is a timer");
    dispatch([&] {
        // The option or check box changes before onClick runs, so the handler sees the new state.
        if (c->type() == ControlType::OptionButton) static_cast<OptionButton*>(c)->choose();
        if (c->type() == ControlType::CheckBox) {
            auto* box = static_cast<CheckBox*>(c);
            box->checked = !box->checked;
        }
        if (c->onClick) c->onClick();
    });
    return Status::ok();
}

Status Host::type(std::string_view screen, std::string_view control, const std::string& text) {
    auto target = reachable(screen, control);
    if (!target) return Status::fail(target.error());
    auto* box = dynamic_cast<TextBox*>(target.value());
    if (!box) return Status::fail(std::string(control) + " is not a text box");
    if (box->readOnly) return Status::fail(std::string(control) + " is read-only");
    dispatch([&] { box->text = text; });
    return Status::ok();
}

Status Host::choose(std::string_view screen, std::string_view control, std::string_view item) {
    auto target = reachable(screen, control);
    if (!target) return Status::fail(target.error());
    auto* list = dynamic_cast<ListControl*>(target.value());
    if (!list) return Status::fail(std::string(control) + " is not a list");
    // With equal items the first one wins: choosing "b" from a, b, b gives index 1.
    auto it = std::find(list->items.begin(), list->items.end(), item);
    if (it == list->items.end()) return Status::fail(std::string(control) + " has no item " + std::string(item));
    return chooseIndex(screen, control, static_cast<int>(it - list->items.begin()));
}

Status Host::chooseIndex(std::string_view screen, std::string_view control, int index) {
    auto target = reachable(screen, control);
    if (!target) return Status::fail(target.error());
    auto* list = dynamic_cast<ListControl*>(target.value());
    if (!list) return Status::fail(std::string(control) + " is not a list");
    // -1 is allowed and means nothing chosen; three items accept -1 to 2. Without the cast, -1
    // would be compared as a huge unsigned number and refused.
    if (index < -1 || index >= static_cast<int>(list->items.size())) return Status::fail("no item at that place");
    dispatch([&] {
        list->chosen = index;
        // Runs even when the index is the one already chosen.
        if (list->onChange) list->onChange();
    });
    return Status::ok();
}

Status Host::activate(std::string_view screen, std::string_view control) {
    auto target = reachable(screen, control);
    if (!target) return Status::fail(target.error());
    auto* list = dynamic_cast<ListControl*>(target.value());
    if (!list) return Status::fail(std::string(control) + " is not a list");
    // The index is checked again here because items and chosen are separate fields, and the list
    // may have shrunk since the choice was made.
    if (list->chosen < 0 || list->chosen >= static_cast<int>(list->items.size()))
        return Status::fail(std::string(control) + " has no item chosen");
    dispatch([&] {
        if (list->onActivate) list->onActivate();
    });
    return Status::ok();
}

Status Host::key(std::string_view screenName, std::string_view keyName) {
    if (keyName != "Escape" && keyName != "Enter" && keyName != "Space") return Status::fail("unknown key " + std::string(keyName));
    Screen* screen = find(screenName);
    if (!screen) return Status::fail(std::string(screenName) + " is not loaded");
    if (screen->onKey && screen->visible && screen->enabled) {
        bool used = false;
        dispatch([&] { used = screen->onKey(keyName); });
        if (used) return Status::ok();
    }
    // Enter and Space end here when the handler did not use them. Escape with a cancel button goes
    // on to click(), which does its own check for hidden or disabled screens.
    if (keyName != "Escape" || !screen->cancelButton) {
        if (!screen->visible || !screen->enabled) return Status::fail(std::string(screenName) + " cannot take keys");
        return Status::ok();  // the key means nothing on this screen
    }
    return click(screenName, screen->cancelButton->name());
}

Status Host::windowClose(std::string_view screenName) {
    Screen* screen = find(screenName);
    if (!screen) return Status::fail(std::string(screenName) + " is not loaded");
    if (!screen->cancelButton) return Status::fail(std::string(screenName) + " cannot be closed that way");
    return click(screenName, screen->cancelButton->name());
}

// Fires the timer up to `times` times and returns how often it did. A hidden screen's timer still
// fires, and a stopped timer gives 0, not a failure. With times 5 and a handler that stops the
// timer on its second tick, the result is 2.
Result<int> Host::tick(std::string_view screenName, std::string_view timerName, int times) {
    Screen* screen = find(screenName);
    if (!screen) return Result<int>::fail(std::string(screenName) + " is not loaded");
    auto* timer = dynamic_cast<Timer*>(screen->find(timerName));
    if (!timer) return Result<int>::fail(std::string(screenName) + " has no timer " + std::string(timerName));
    // The loop searches by its own copy, as the caller's view might point into text that a tick's
    // handler destroys.
    std::string name(screenName);
    int fired = 0;
    while (fired < times && !ended_) {
        // The timer must still be there and running: a tick may stop it or
        // close its screen.
        Screen* now = find(name);
        // The screen is compared first, so the timer is not touched once its screen is no longer
        // loaded.
        if (now != screen || !timer->enabled) break;
        dispatch([&] {
            if (timer->onTick) timer->onTick();
        });
        ++fired;
    }
    return Result<int>::ok(fired);
}

}  // namespace kestrava
