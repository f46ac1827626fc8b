// The view of a gauge: a thin bar filled to the share of its value in its
// maximum, sliding to a new value within the gauge's pace.
#pragma once

#include <QVariantAnimation>
#include <QWidget>
#include <optional>

#include "control_views.h"

namespace kestrava {

// The share a gauge shows: value / maximum within 0 and 1 (0 without a
// maximum above 0).
double gaugeShare(const Gauge& gauge);

class GaugeBar : public QWidget {
    Q_OBJECT
public:
    explicit GaugeBar(QWidget* parent);

    // Slides from the share shown now to the new one over lengthMs (at once
    // for 0).
    void slideTo(double share, int lengthMs);
    void setColours(std::optional<Rgb> fill, std::optional<Rgb> track);

    double shown() const { return shown_; }
    double target() const { return target_; }
    bool sliding() const { return slide_.state() == QAbstractAnimation::Running; }
    int slideLength() const { return slide_.duration(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QVariantAnimation slide_;
    double shown_ = 0;
    double target_ = 0;
    std::optional<Rgb> fill_;
    std::optional<Rgb> track_;
};

class GaugeView : public ControlView {
public:
    GaugeView(Control& control, QWidget* parent);

protected:
    void syncContent() override;
    bool paintsBackColour() const override { return false; }

private:
    GaugeBar* bar() const { return static_cast<GaugeBar*>(widget()); }
    bool shownOnce_ = false;
};

}  // namespace kestrava
