#include "pulse_effect.h"

#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace kestrava {

namespace {

// The natural lengths: long enough to see at a slow battle, short enough to
// feel like a blow.
constexpr int kHitMs = 360;
constexpr int kFlashMs = 480;

// How far a struck control swings to each side, as a share of its width.
constexpr double kSwing = 1.0 / 20;

int naturalLength(const std::string& kind) {
    if (kind == "hit") return kHitMs;
    if (kind == "flash") return kFlashMs;
    return 0;
}

}  // namespace

int withinPace(int naturalMs, int paceMs) { return paceMs > 0 ? std::min(naturalMs, paceMs) : naturalMs; }

int pulseLength(const std::string& kind, int paceMs) { return withinPace(naturalLength(kind), paceMs); }

PulseEffect::PulseEffect(const QString& kind, int lengthMs, QWidget* widget) : QGraphicsEffect(widget), kind_(kind) {
    animation_.setStartValue(0.0);
    animation_.setEndValue(1.0);
    animation_.setDuration(lengthMs);
    QObject::connect(&animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        progress_ = value.toDouble();
        update();
    });
    // Once played the effect draws its widget untouched.
    QObject::connect(&animation_, &QVariantAnimation::finished, this, [this] { setEnabled(false); });
    animation_.start();
}

void PulseEffect::holdAt(double progress) {
    animation_.stop();
    progress_ = std::clamp(progress, 0.0, 1.0);
    setEnabled(true);
    update();
}

QRectF PulseEffect::boundingRectFor(const QRectF& rect) const {
    if (kind_ != "hit") return rect;
    const double swing = std::ceil(rect.width() * kSwing);
    return rect.adjusted(-swing, 0, swing, 0);
}

void PulseEffect::draw(QPainter* painter) {
    QPoint offset;
    // In device coordinates, so the picture is not scaled twice.
    const QPixmap source = sourcePixmap(Qt::DeviceCoordinates, &offset, QGraphicsEffect::PadToEffectiveBoundingRect);
    if (source.isNull()) return;
    const double p = progress_;
    QColor tint;
    QPoint shift;
    if (kind_ == "hit") {
        // Three swings dying away, and a red flash that fades with them.
        const double swing = source.width() * kSwing * std::sin(p * 6 * std::numbers::pi) * (1 - p);
        shift = QPoint(static_cast<int>(std::lround(swing)), 0);
        tint = QColor(255, 60, 40, static_cast<int>(190 * (1 - p)));
    } else {
        // A golden light that rises and falls.
        tint = QColor(255, 232, 120, static_cast<int>(220 * std::sin(p * std::numbers::pi)));
    }
    QImage frame = source.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    {
        // Only what the widget drew takes the colour; its clear parts stay clear.
        QPainter tinter(&frame);
        tinter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
        tinter.fillRect(frame.rect(), tint);
    }
    const QTransform world = painter->worldTransform();
    painter->setWorldTransform(QTransform());
    painter->drawImage(offset + shift, frame);
    painter->setWorldTransform(world);
}

void PulseFollower::follow(const Control& control, QWidget* widget) {
    if (control.pulseCount == seen_) return;
    seen_ = control.pulseCount;
    const int length = pulseLength(control.pulseKind, control.paceMs);
    // A kind this face does not play, or no time to play it in.
    if (!widget || length <= 0) return;
    // A new effect replaces one still playing.
    widget->setGraphicsEffect(new PulseEffect(QString::fromStdString(control.pulseKind), length, widget));
}

void holdEffectsAt(QWidget* window, double progress) {
    for (PulseEffect* effect : window->findChildren<PulseEffect*>())
        if (effect->playing()) effect->holdAt(progress);
}

}  // namespace kestrava
