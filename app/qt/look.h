// The desktop's look: one warm style sheet for every window, the game's font
// and the conversions from the core's colours and sizes to Qt's.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>

#include "ui/control.h"

class QApplication;

namespace kestrava::look {

// The core lays screens out in pixels for a 96 dpi display, so font sizes in
// points are turned into pixels at that resolution, whatever the display's.
int pixelsForPoints(int points);

// Noto Sans CJK JP (Japanese glyphs throughout) at the given size.
QFont gameFont(int points, bool bold = false);

QColor colour(Rgb rgb);
QString cssColour(Rgb rgb);

// The window background when a screen sets no colour of its own.
QColor windowColour();

// Sets the application font and the style sheet.
void apply(QApplication& app);

}  // namespace kestrava::look
