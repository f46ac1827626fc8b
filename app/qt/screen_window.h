// The window of one screen of the core: a fixed-size top-level widget built
// from the screen's own layout, with a child widget a control and a QTimer a
// model timer. sync() copies the whole model onto it after every event.
#pragma once

#include <QImage>
#include <QWidget>
#include <map>
#include <memory>
#include <vector>

#include "control_views.h"
#include "event_sink.h"
#include "picture_view.h"
#include "ui/screen.h"
#include "zoom.h"

class QTimer;

namespace kestrava {

class ScreenWindow : public QWidget {
    Q_OBJECT
public:
    ScreenWindow(Screen& screen, EventSink& sink, Scale scale = Scale());
    ~ScreenWindow() override;

    Screen& screen() const { return screen_; }

    // Copies the window's caption, size, style, enabled state and every
    // control and timer from the model. Does not show or hide the window.
    void sync();
    // Grows or shrinks the window and everything in it to another zoom.
    void setScale(Scale scale);
    const Scale& scale() const { return scale_; }
    // Stops the timers for good: the screen has left the model and must not
    // be touched again.
    void retire();

    // The widget that shows a control, or none (tests and pictures).
    QWidget* widgetOf(const std::string& control) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    struct TimerLink {
        Timer* model;
        QTimer* timer;
    };

    void buildControls();
    void syncWindowStyle();
    void syncTimers();
    Qt::WindowFlags flagsFor() const;

    Screen& screen_;
    EventSink& sink_;
    Scale scale_;
    std::map<const Control*, class QButtonGroup*> optionGroups_;
    std::vector<std::unique_ptr<ControlView>> views_;
    std::vector<TimerLink> timers_;
    Picture background_;
    ScaledPicture backgroundImage_;
    Qt::WindowFlags appliedFlags_;
    bool retired_ = false;
};

}  // namespace kestrava
