/*
 * Maps zoom keys to requests, walks the fixed zoom steps and turns the core's logical pixels into
 * window pixels. The step functions and the automatic choice rely on kZoomSteps being sorted
 * upwards. Lengths, boxes and sizes all round through Scale::px, so they agree with each other at
 * any zoom.
 */
#include "zoom.h"

#include <algorithm>
#include <cmath>

namespace kestrava {

std::optional<ZoomKey> zoomKeyOf(int key, Qt::KeyboardModifiers modifiers) {
    // Shift is part of typing + on many layouts; Alt and Meta make another key.
    if ((modifiers & ~(Qt::ShiftModifier | Qt::KeypadModifier)) != Qt::ControlModifier) return std::nullopt;
    switch (key) {
    case Qt::Key_Plus:
    case Qt::Key_Equal: return ZoomKey::In;
    case Qt::Key_Minus: return ZoomKey::Out;
    case Qt::Key_0: return ZoomKey::Reset;
    default: return std::nullopt;
    }
}

bool isZoomStep(int percent) { return std::find(kZoomSteps.begin(), kZoomSteps.end(), percent) != kZoomSteps.end(); }

// The percentage need not be a step itself: 120 goes up to 150, and zoomOut takes it down to 100.
int zoomIn(int percent) {
    for (int step : kZoomSteps)
        if (step > percent) return step;
    return kZoomSteps.back();
}

int zoomOut(int percent) {
    for (auto it = kZoomSteps.rbegin(); it != kZoomSteps.rend(); ++it)
        if (*it < percent) return *it;
    return kZoomSteps.front();
}

int automaticZoom(QSize largestWindow, QSize available) {
    int chosen = kZoomSteps.front();
    for (int step : kZoomSteps) {
        const Scale scale(step);
        // Multiplying both sides keeps the comparison in whole numbers: a height of 900 in 1080
        // fails, as 4500 exceeds 4320.
        const QSize grown = scale.size(largestWindow.width(), largestWindow.height());
        // Four fifths of the area: room for the title bar, the panels and a
        // margin around the window.
        if (grown.width() * 5 <= available.width() * 4 && grown.height() * 5 <= available.height() * 4) chosen = step;
    }
    return chosen;
}

int Scale::px(int logical) const { return static_cast<int>(std::lround(logical * factor())); }

QRect Scale::rect(const Rect& box) const {
    const int left = px(box.x), top = px(box.y);
    // At 150 % a box with x 1 and w 1 spans 2 to 3, and its neighbour starts at 3; scaling w alone
    // would give 2 and overlap it.
    return QRect(left, top, px(box.x + box.w) - left, px(box.y + box.h) - top);
}

QSize Scale::size(int width, int height) const { return QSize(px(width), px(height)); }

QPoint placeCentred(QSize frame, QPointF centre, QRect available) {
    int x = static_cast<int>(std::lround(centre.x() - frame.width() / 2.0));
    int y = static_cast<int>(std::lround(centre.y() - frame.height() / 2.0));
    // The outer max wins when the frame is wider than the area: 1200 in 1000 gives -200, then the
    // left edge.
    x = std::max(std::min(x, available.x() + available.width() - frame.width()), available.x());
    y = std::max(std::min(y, available.y() + available.height() - frame.height()), available.y());
    return QPoint(x, y);
}

}  // namespace kestrava
