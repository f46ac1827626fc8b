// The short effects the core asks a control to play (Control::pulse): a
// struck control shakes with a red flash ("hit"), a flash lights it up in
// gold ("flash"). The face starts one when it sees the control's pulse count
// change, and none lasts longer than the control's pace.
#pragma once

#include <QGraphicsEffect>
#include <QString>
#include <QVariantAnimation>

#include "ui/control.h"

namespace kestrava {

// A natural length of an effect cut to the pace (0: no limit).
int withinPace(int naturalMs, int paceMs);

// How long an effect of the kind plays within the pace (0: no limit); 0 for
// a kind the face does not know.
int pulseLength(const std::string& kind, int paceMs);

class PulseEffect : public QGraphicsEffect {
    Q_OBJECT
public:
    PulseEffect(const QString& kind, int lengthMs, QWidget* widget);

    const QString& kind() const { return kind_; }
    int length() const { return animation_.duration(); }
    bool playing() const { return animation_.state() == QAbstractAnimation::Running; }
    // Stops the effect at a point of its play (0 to 1), for pictures of it.
    void holdAt(double progress);

protected:
    QRectF boundingRectFor(const QRectF& rect) const override;
    void draw(QPainter* painter) override;

private:
    QString kind_;
    QVariantAnimation animation_;
    double progress_ = 0;
};

// Follows one control's pulses on the widget that shows it.
class PulseFollower {
public:
    void follow(const Control& control, QWidget* widget);

private:
    int seen_ = 0;
};

// Every effect playing in the window stopped at the same point of its play.
void holdEffectsAt(QWidget* window, double progress);

}  // namespace kestrava
