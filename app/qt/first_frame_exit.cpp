#include "first_frame_exit.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace kestrava {
namespace {

// Watches every object's events for the first paint. A window paints all its
// widgets in one pass and then puts the frame on screen; the end is queued
// behind that pass, so it comes once the frame is out. The process ends there
// and then, without taking down its windows and libraries: what is measured
// is the way to the first frame, not the way out.
class FirstFrameExit : public QObject {
public:
    explicit FirstFrameExit(QCoreApplication& app) : QObject(&app) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            QCoreApplication::instance()->removeEventFilter(this);
            QTimer::singleShot(0, QCoreApplication::instance(), [] {
                std::fflush(nullptr);
                std::_Exit(0);
            });
        }
        return false;
    }
};

}  // namespace

void exitAfterFirstFrameWhenAsked(QCoreApplication& app) {
    const char* asked = std::getenv("KESTRAVA_EXIT_AFTER_FIRST_FRAME");
    if (!asked || std::string_view(asked) != "1") return;
    app.installEventFilter(new FirstFrameExit(app));  // owned by app, its parent
}

}  // namespace kestrava
