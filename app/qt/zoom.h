// The game's own zoom. The core lays every screen out in pixels for a 96 dpi
// display; the desktop grows windows, controls, fonts, style metrics and
// pictures together by one of a few steps, on top of the desktop's own scale
// factor (Qt's device pixel ratio, which Qt applies by itself).
#pragma once

#include <QPointF>
#include <QRect>
#include <QSize>
#include <array>
#include <optional>

#include "ui/control.h"
#include "ui/screen.h"

namespace kestrava {

inline constexpr std::array<int, 5> kZoomSteps{100, 150, 200, 250, 300};

// The bounds of every window the game shows.
inline constexpr QSize kLargestScreen{kLargestScreenWidth, kLargestScreenHeight};

// What the player asks of the zoom: Ctrl and +, Ctrl and -, Ctrl and 0.
enum class ZoomKey { In, Out, Reset };

// The zoom key a key press is, if any: Ctrl with + (or =, the same key
// without Shift on many keyboards), - or 0, on the main keys or the keypad.
std::optional<ZoomKey> zoomKeyOf(int key, Qt::KeyboardModifiers modifiers);

bool isZoomStep(int percent);
// The next step up or down; the same at either end.
int zoomIn(int percent);
int zoomOut(int percent);

// The zoom the screen chooses when the player has saved none: the largest
// step at which the largest window takes at most four fifths of the available
// width and height (in Qt's logical pixels, so the desktop's own scale is
// already counted), and 100 % when even that does not fit.
int automaticZoom(QSize largestWindow, QSize available);

// Pixel arithmetic at one zoom.
class Scale {
public:
    explicit Scale(int percent = 100) : percent_(percent) {}

    int percent() const { return percent_; }
    double factor() const { return percent_ / 100.0; }
    // A length, rounded to whole pixels.
    int px(int logical) const;
    // A box: its edges are scaled, so that boxes that touch keep touching.
    QRect rect(const Rect& box) const;
    QSize size(int width, int height) const;

private:
    int percent_;
};

// Where a window of the given outer size goes so that its centre stays at
// centre, kept inside the available area as far as it fits (its top left
// never leaves the area, so the title bar stays reachable).
QPoint placeCentred(QSize frame, QPointF centre, QRect available);

}  // namespace kestrava
