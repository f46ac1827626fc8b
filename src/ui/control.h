// Controls of the window layer: plain data that a front end draws, plus the
// handlers that the core runs when a player acts on them.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "media/picture.h"

namespace kestrava {

class Screen;

enum class ControlType {
    Button, Label, OptionButton, CheckBox, Frame, TextBox, ComboBox, ListBox, PictureBox, Image, Gauge, Timer
};

// The kind's short name, as the console lists controls and the page
// describes them: "button", "label", "option", "check", "frame", "text",
// "combo", "list", "picture", "image", "gauge", "timer".
const char* controlKindName(ControlType type);

enum class Align { Left, Center, Right };

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
};

// Colours are 0xRRGGBB.
using Rgb = std::uint32_t;

class Control {
public:
    Control(Screen& owner, ControlType type, std::string name, Rect geometry, std::string caption = "");
    virtual ~Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    ControlType type() const { return type_; }
    const std::string& name() const { return name_; }
    Screen& owner() const { return owner_; }

    Rect geometry;
    std::string caption;
    bool visible = true;
    bool enabled = true;
    // The frame this control sits in, or none: geometry is then relative to it.
    const Control* container = nullptr;

    // Looks: unset colours take the front end's defaults.
    std::optional<Rgb> foreColor;
    std::optional<Rgb> backColor;
    bool bold = false;
    int fontSize = 9;  // points
    Align align = Align::Left;
    bool border = false;  // a label or picture box drawn with a sunken border

    std::function<void()> onClick;

    // A short effect for the front end to play on the control: pulseCount
    // goes up each time one should start and pulseKind names it ("hit": the
    // control is struck, "flash": a bright flash). paceMs is the longest any
    // effect of the control (a pulse, a gauge's slide) may last, so that none
    // outlasts the rhythm of its screen; 0 leaves the length to the front end.
    int pulseCount = 0;
    std::string pulseKind;
    int paceMs = 0;
    void pulse(std::string kind) {
        pulseKind = std::move(kind);
        ++pulseCount;
    }

private:
    Screen& owner_;
    ControlType type_;
    std::string name_;
};

// A file the player picks for a button: a face that has file dialogs opens
// one (titled with the button's caption, showing the files the filter
// names), types the chosen path into the target text box of the same screen
// and then clicks the button; a cancelled dialog sends nothing. Without
// dialogs (the console) the player types the path and clicks.
struct FileDialog {
    std::string target;  // the text box that receives the path
    std::string filter;  // e.g. "画像 (*.png *.jpg)"
};

class Button : public Control {
public:
    Button(Screen& s, std::string name, Rect g, std::string caption) : Control(s, ControlType::Button, std::move(name), g, std::move(caption)) {}
    std::optional<FileDialog> fileDialog;
};

class Label : public Control {
public:
    Label(Screen& s, std::string name, Rect g, std::string caption = "") : Control(s, ControlType::Label, std::move(name), g, std::move(caption)) {}
};

class Frame : public Control {
public:
    Frame(Screen& s, std::string name, Rect g, std::string caption) : Control(s, ControlType::Frame, std::move(name), g, std::move(caption)) {}
};

// Option buttons in the same container and of the same group number form one
// group: choosing one clears the others.
class OptionButton : public Control {
public:
    OptionButton(Screen& s, std::string name, Rect g, std::string caption, int group_ = 0)
        : Control(s, ControlType::OptionButton, std::move(name), g, std::move(caption)), group(group_) {}
    int group;
    bool chosen() const { return chosen_; }
    void choose();
    // Leaves the button unchosen (a group may have none chosen).
    void unchoose() { chosen_ = false; }

private:
    bool chosen_ = false;
};

class CheckBox : public Control {
public:
    CheckBox(Screen& s, std::string name, Rect g, std::string caption) : Control(s, ControlType::CheckBox, std::move(name), g, std::move(caption)) {}
    bool checked = false;
};

class TextBox : public Control {
public:
    TextBox(Screen& s, std::string name, Rect g) : Control(s, ControlType::TextBox, std::move(name), g) {}
    std::string text;
    bool multiLine = false;
    bool readOnly = false;
    // Typing stops after this many characters (0: no limit). Text put in
    // whole (pasted, or typed through the console) is not cut: the screen
    // judges it.
    int maxLength = 0;
};

// A drop-down list (listOnly: only its own entries can be chosen) or a list box.
class ListControl : public Control {
public:
    ListControl(Screen& s, ControlType t, std::string name, Rect g) : Control(s, t, std::move(name), g) {}
    std::vector<std::string> items;
    int chosen = -1;
    bool listOnly = true;
    std::string text() const { return chosen >= 0 && chosen < static_cast<int>(items.size()) ? items[static_cast<size_t>(chosen)] : ""; }
    void clear() { items.clear(); chosen = -1; }
    std::function<void()> onChange;
    // The chosen item activated: a double-click or Enter on it.
    std::function<void()> onActivate;
};

class ComboBox : public ListControl {
public:
    ComboBox(Screen& s, std::string name, Rect g) : ListControl(s, ControlType::ComboBox, std::move(name), g) {}
};

class ListBox : public ListControl {
public:
    ListBox(Screen& s, std::string name, Rect g) : ListControl(s, ControlType::ListBox, std::move(name), g) {}
};

// A picture box draws its picture at its natural size from the top left;
// an image (or a picture box with stretch) scales it into its box. Its
// caption is drawn in its middle, in small text, only while it holds no
// picture (a hint where the picture goes).
class PictureBox : public Control {
public:
    PictureBox(Screen& s, std::string name, Rect g, ControlType t = ControlType::PictureBox) : Control(s, t, std::move(name), g) {}
    Picture picture;
    bool stretch = false;
};

class Image : public PictureBox {
public:
    Image(Screen& s, std::string name, Rect g) : PictureBox(s, std::move(name), g, ControlType::Image) { stretch = true; }
};

// A thin bar filled to the share value / maximum (nothing below 0, full at
// the maximum or above); the front end slides it to a new value.
class Gauge : public Control {
public:
    Gauge(Screen& s, std::string name, Rect g) : Control(s, ControlType::Gauge, std::move(name), g) {}
    double value = 0;
    double maximum = 0;
};

class Timer : public Control {
public:
    Timer(Screen& s, std::string name, int intervalMs) : Control(s, ControlType::Timer, std::move(name), {}), interval(intervalMs) { enabled = false; visible = false; }
    int interval;
    std::function<void()> onTick;
};

}  // namespace kestrava
