// Text that always fits its box. The core lays screens out for its own
// texts, but names, items and skills come from the player and can be long:
// a box shows as many whole lines as its height holds, wrapped at its width
// (a box of one line keeps its text on that line), and the last line it
// shows ends in "…" when text is left over. The rule depends only on the
// box's size and the text, not on which screen or control it is.
#pragma once

#include <QFont>
#include <QSize>
#include <QString>
#include <QStringList>

class QFontMetrics;

namespace kestrava {

// The text in lines of at most width pixels, broken between words where it
// can and anywhere where it must (Japanese has no spaces); one line a
// paragraph at least.
QStringList wrapLines(const QString& text, const QFont& font, int width);

// How many lines of the font a box of the given height shows whole; at least
// one.
int linesThatFit(const QFontMetrics& metrics, int height);

// The text as the box shows it: its lines joined by "\n", with "…" where the
// box cuts it.
QString fitText(const QString& text, const QFont& font, QSize box);

// The font, made smaller when one line of it is taller than the box (a title
// drawn large in a box laid out for the glyphs, not the font's line).
QFont fontForHeight(const QFont& font, int height);

}  // namespace kestrava
