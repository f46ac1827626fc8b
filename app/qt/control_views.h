// One view a control: the Qt widget that shows a control of the core, and
// the code that copies the control's properties onto it after every event.
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "event_sink.h"
#include "pulse_effect.h"
#include "ui/control.h"
#include "zoom.h"

class QButtonGroup;

namespace kestrava {

class ControlView {
public:
    ControlView(Control& control, QWidget* widget);
    virtual ~ControlView() = default;
    ControlView(const ControlView&) = delete;
    ControlView& operator=(const ControlView&) = delete;

    Control& control() const { return control_; }
    QWidget* widget() const { return widget_; }

    // Copies geometry, visibility, enabled state, looks and content, grown
    // by the zoom.
    void sync(const Scale& scale);

protected:
    virtual void syncContent() = 0;
    // Whether the control's colours paint the widget's background.
    virtual bool paintsBackColour() const { return true; }
    // Style rules of the view's own, in the core's pixels.
    virtual QString extraStyle() const { return {}; }
    // Where the widget draws its text, for views whose text must fit; an
    // empty box for the others.
    virtual QRect textBox() const { return {}; }
    const Scale& scale() const { return scale_; }

private:
    void syncStyle();
    void syncFont();

    Control& control_;
    QPointer<QWidget> widget_;
    QString style_;
    PulseFollower pulses_;
    Scale scale_;
};

// Everything a view needs to send events: the sink, the screen's name, and
// the option groups of the window (one per container).
struct ViewContext {
    EventSink& sink;
    std::string screen;
    std::map<const Control*, QButtonGroup*>& optionGroups;
};

// Builds the view of a control (not a timer) with its widget as a child of
// parent.
std::unique_ptr<ControlView> makeView(Control& control, QWidget* parent, ViewContext& context);

// Asks the player for a file to open and returns its path, or an empty
// string when the player cancels: a QFileDialog, or a test's own.
using FilePicker = std::function<QString(QWidget* parent, const QString& title, const QString& filter)>;
FilePicker& filePicker();

// Captions of buttons, option buttons, check boxes and frames are plain text:
// an ampersand stays an ampersand.
QString plainCaption(const std::string& caption);

}  // namespace kestrava
