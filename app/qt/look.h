// The desktop's look: one warm style sheet for every window, the game's font
// and the conversions from the core's colours and sizes to Qt's.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <filesystem>

#include "ui/control.h"
#include "zoom.h"

class QApplication;

namespace kestrava::look {

// The core lays screens out in pixels for a 96 dpi display, so font sizes in
// points are turned into pixels at that resolution, whatever the display's.
int pixelsForPoints(int points);

// Makes the game's own font known to Qt: the Latin letters of the bold
// weight (<data>/fonts), with which bold Latin text is drawn. Without it,
// bold text takes every letter from the whole bold font, which looks the same
// and loads more slowly. False when the file is missing or unreadable.
bool addGameFonts(const std::filesystem::path& dataDir);

// Noto Sans CJK JP (Japanese glyphs throughout) at the given size, grown with
// the zoom: text is always drawn at its real size, never blown up.
QFont gameFont(int points, bool bold = false, const Scale& scale = Scale());

// A style sheet with every length ("6px") grown by the zoom, at least 1px
// where it was not 0.
QString scaledStyle(const QString& style, const Scale& scale);

QColor colour(Rgb rgb);
QString cssColour(Rgb rgb);

// The window background when a screen sets no colour of its own.
QColor windowColour();

// Sets the application font, palette and style sheet at the zoom; applied
// again when the zoom changes.
void apply(QApplication& app, const Scale& scale = Scale());

// Draws the pictures the style sheet gives drop-down lists and check boxes,
// if they are not drawn yet: called before a window that may show one is
// built, since the title, where the game starts, shows none.
void readyIndicators();

}  // namespace kestrava::look
