#include "gauge_view.h"

#include <QPainter>
#include <algorithm>

#include "look.h"
#include "pulse_effect.h"

namespace kestrava {

namespace {

// The natural length of a slide; a faster pace shortens it.
constexpr int kSlideMs = 400;

// Without colours of its own a gauge is green while more than half is left,
// amber down to a quarter, then red.
QColor fillFor(double share) {
    if (share > 0.5) return QColor(0x4C, 0xC2, 0x4C);
    if (share > 0.25) return QColor(0xE8, 0xB8, 0x30);
    return QColor(0xE0, 0x4A, 0x3A);
}

}  // namespace

double gaugeShare(const Gauge& gauge) {
    if (!(gauge.maximum > 0)) return 0;
    return std::clamp(gauge.value / gauge.maximum, 0.0, 1.0);
}

GaugeBar::GaugeBar(QWidget* parent) : QWidget(parent) {
    QObject::connect(&slide_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        shown_ = value.toDouble();
        update();
    });
}

void GaugeBar::slideTo(double share, int lengthMs) {
    target_ = share;
    slide_.stop();
    if (lengthMs <= 0 || share == shown_) {
        shown_ = share;
        update();
        return;
    }
    slide_.setStartValue(shown_);
    slide_.setEndValue(share);
    slide_.setDuration(lengthMs);
    slide_.setEasingCurve(QEasingCurve::OutCubic);
    slide_.start();
}

void GaugeBar::setColours(std::optional<Rgb> fill, std::optional<Rgb> track) {
    if (fill == fill_ && track == track_) return;
    fill_ = fill;
    track_ = track;
    update();
}

void GaugeBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect r = rect();
    p.fillRect(r, track_ ? look::colour(*track_) : QColor(0x1D, 0x27, 0x33));
    const QRect inner = r.adjusted(1, 1, -1, -1);
    const int filled = static_cast<int>(inner.width() * shown_ + 0.5);
    if (filled <= 0) return;
    p.fillRect(QRect(inner.left(), inner.top(), filled, inner.height()), fill_ ? look::colour(*fill_) : fillFor(shown_));
}

GaugeView::GaugeView(Control& control, QWidget* parent) : ControlView(control, new GaugeBar(parent)) {}

void GaugeView::syncContent() {
    const auto& gauge = static_cast<const Gauge&>(control());
    bar()->setColours(gauge.foreColor, gauge.backColor);
    const double share = gaugeShare(gauge);
    if (share == bar()->target() && shownOnce_) return;
    // The first look shows the value as it is; later changes slide.
    bar()->slideTo(share, shownOnce_ ? withinPace(kSlideMs, gauge.paceMs) : 0);
    shownOnce_ = true;
}

}  // namespace kestrava
