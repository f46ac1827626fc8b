/*
 * Keeps the list of controls that belong to a screen and searches it. A control joins the list
 * from its own constructor, so the order of construction is the order every search follows. Lookup
 * by name, the collecting of timers and the option buttons' mutual exclusion all walk this one
 * list of plain pointers.
 */
#include "ui/screen.h"

#include "game.h"

namespace kestrava {

const char* controlKindName(ControlType type) {
    switch (type) {
    case ControlType::Button: return "button";
    case ControlType::Label: return "label";
    case ControlType::OptionButton: return "option";
    case ControlType::CheckBox: return "check";
    case ControlType::Frame: return "frame";
    case ControlType::TextBox: return "text";
    case ControlType::ComboBox: return "combo";
    case ControlType::ListBox: return "list";
    case ControlType::PictureBox: return "picture";
    case ControlType::Image: return "image";
    case ControlType::Gauge: return "gauge";
    case ControlType::Timer: return "timer";
    }
    return "control";
}

Control::Control(Screen& owner, ControlType type, std::string name, Rect g, std::string caption)
    : geometry(g), caption(std::move(caption)), owner_(owner), type_(type), name_(std::move(name)) {
    // The derived control's own members are not constructed yet, so adopt() may store the pointer
    // but not use the control.
    owner.adopt(this);
}

void OptionButton::choose() {
    for (Control* c : owner().controls()) {
        // Exclusion needs both the same container and the same group.
        if (c->type() != ControlType::OptionButton || c->container != container) continue;
        auto* other = static_cast<OptionButton*>(c);
        if (other->group == group) other->chosen_ = false;
    }
    chosen_ = true;
}

Screen::Screen(Game& g, std::string name, std::string caption_, int w, int h)
    : caption(std::move(caption_)), width(w), height(h), game(g), state(g.state), name_(std::move(name)) {}

Control* Screen::find(std::string_view controlName) const {
    // With duplicate names the first one constructed wins.
    for (Control* c : controls_)
        if (c->name() == controlName) return c;
    return nullptr;
}

std::vector<Timer*> Screen::timers() const {
    std::vector<Timer*> out;
    for (Control* c : controls_)
        if (c->type() == ControlType::Timer) out.push_back(static_cast<Timer*>(c));
    return out;
}

}  // namespace kestrava
