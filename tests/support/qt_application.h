// The one QApplication of a test program of the desktop face (Qt's
// offscreen platform, the game's look), and its timers fired by hand.
#pragma once

class QApplication;
class QTimer;

namespace kestrava::testing {

QApplication& application();

// QTimer's timeout is a private signal: fires it the way the event loop does.
void fire(QTimer* timer);

}  // namespace kestrava::testing
