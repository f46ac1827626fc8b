#include "screen_window.h"

#include <QCloseEvent>
#include <QPainter>
#include <QKeyEvent>
#include <QTimer>

#include "look.h"
#include "picture_view.h"

namespace kestrava {

ScreenWindow::ScreenWindow(Screen& screen, EventSink& sink, Scale scale)
    : QWidget(nullptr), screen_(screen), sink_(sink), scale_(scale) {
    setObjectName(QString::fromStdString(screen_.name()));
    setAttribute(Qt::WA_InputMethodEnabled);
    appliedFlags_ = flagsFor();
    setWindowFlags(appliedFlags_);
    buildControls();

    for (Timer* model : screen_.timers()) {
        auto* timer = new QTimer(this);
        timer->setTimerType(Qt::PreciseTimer);
        connect(timer, &QTimer::timeout, this, [this, name = model->name()] {
            if (!retired_) sink_.tick(screen_.name(), name);
        });
        timers_.push_back({model, timer});
    }
    sync();
}

ScreenWindow::~ScreenWindow() = default;

void ScreenWindow::buildControls() {
    ViewContext context{sink_, screen_.name(), optionGroups_};
    std::map<const Control*, QWidget*> widgets;
    for (Control* control : screen_.controls()) {
        auto view = makeView(*control, this, context);
        if (!view) continue;
        widgets[control] = view->widget();
        views_.push_back(std::move(view));
    }
    // A control inside a frame is a child of the frame's widget, placed
    // relative to it. Frames may be declared after the controls they hold.
    for (auto& view : views_) {
        const Control* frame = view->control().container;
        if (!frame) continue;
        auto it = widgets.find(frame);
        if (it != widgets.end()) view->widget()->setParent(it->second);
    }
}

Qt::WindowFlags ScreenWindow::flagsFor() const {
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint;
    if (screen_.borderless) flags |= Qt::FramelessWindowHint;
    else flags |= Qt::WindowTitleHint;
    // The close box is there when closing does something: it presses the
    // screen's cancel or leave button, as Escape does.
    if ((screen_.closeBox || screen_.cancelButton) && !screen_.borderless) flags |= Qt::WindowCloseButtonHint;
    // A tool window stays out of the task bar.
    if (!screen_.inTaskbar) flags |= Qt::Tool;
    return flags;
}

void ScreenWindow::sync() {
    if (retired_) return;
    const QString title = QString::fromStdString(screen_.caption);
    if (windowTitle() != title) setWindowTitle(title);
    const QSize size = scale_.size(screen_.width, screen_.height);
    if (this->size() != size || minimumSize() != maximumSize()) setFixedSize(size);
    const Qt::WindowFlags flags = flagsFor();
    if (appliedFlags_ != flags) {
        const bool shown = isVisible();
        appliedFlags_ = flags;
        setWindowFlags(flags);
        if (shown) show();
    }
    if (isEnabled() != screen_.enabled) setEnabled(screen_.enabled);
    syncWindowStyle();
    for (auto& view : views_) view->sync(scale_);
    syncTimers();
}

void ScreenWindow::setScale(Scale scale) {
    scale_ = scale;
    update();
    sync();
}

void ScreenWindow::syncWindowStyle() {
    if (!(screen_.background == background_)) {
        background_ = screen_.background;
        backgroundImage_.setSource(toImage(background_));
        update();
    }
    QPalette p = palette();
    const QColor back = screen_.backColor ? look::colour(*screen_.backColor) : look::windowColour();
    if (p.color(QPalette::Window) != back) {
        p.setColor(QPalette::Window, back);
        setPalette(p);
        update();
    }
}

void ScreenWindow::syncTimers() {
    for (TimerLink& link : timers_) {
        const int interval = std::max(1, link.model->interval);
        if (!link.model->enabled) {
            link.timer->stop();
            continue;
        }
        // A running timer keeps its rhythm unless its interval changed.
        if (link.timer->isActive() && link.timer->interval() == interval) continue;
        link.timer->start(interval);
    }
}

void ScreenWindow::retire() {
    // From here on nothing reads the model: the screen and its controls are gone.
    retired_ = true;
    for (TimerLink& link : timers_) link.timer->stop();
}

QWidget* ScreenWindow::widgetOf(const std::string& control) const {
    if (retired_) return nullptr;
    for (const auto& view : views_)
        if (view->control().name() == control) return view->widget();
    return nullptr;
}

void ScreenWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Window));
    backgroundImage_.draw(p, rect(), devicePixelRatioF());
}

void ScreenWindow::keyPressEvent(QKeyEvent* event) {
    // Keys reach the window when the focused control has no use for them.
    if (const auto zoom = zoomKeyOf(event->key(), event->modifiers())) {
        event->accept();
        if (!retired_) sink_.zoom(*zoom);
        return;
    }
    // Escape, Enter and Space reach it when the focused control has no use
    // for them (an open drop-down list closes itself first, a focused button
    // takes Enter and Space); the core decides what they mean on this screen.
    const char* key = nullptr;
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
        switch (event->key()) {
        case Qt::Key_Escape: key = "Escape"; break;
        case Qt::Key_Return:
        case Qt::Key_Enter: key = "Enter"; break;
        case Qt::Key_Space: key = "Space"; break;
        default: break;
        }
    }
    if (!key) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    // A held key counts once: its repeats must not reach the next window
    // (a held Enter that opened the opening would skip it at once).
    if (!retired_ && !event->isAutoRepeat()) sink_.key(screen_.name(), key);
}

void ScreenWindow::closeEvent(QCloseEvent* event) {
    // The window manager asks to close (Alt+F4 and the like): the core
    // decides, as if the player pressed the screen's Escape button.
    event->ignore();
    if (!retired_) sink_.windowClose(screen_.name());
}

}  // namespace kestrava
