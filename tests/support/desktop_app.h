// The one QApplication of the desktop tests, on Qt's offscreen platform, with
// the game's look applied.
#pragma once

class QApplication;

namespace kestrava::testing {

QApplication& desktopApplication();

}  // namespace kestrava::testing
