// Start-up measurements time the way from the program's start to its first
// painted window. With KESTRAVA_EXIT_AFTER_FIRST_FRAME=1 in the environment
// the process ends as soon as the first window has been painted and shown,
// with no clean-up after it (docs/performance.md); without it nothing
// changes.
#pragma once

class QCoreApplication;

namespace kestrava {

void exitAfterFirstFrameWhenAsked(QCoreApplication& app);

}  // namespace kestrava
