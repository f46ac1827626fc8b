#include "first_frame_exit.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <cstdlib>
#include <string_view>

namespace kestrava {
namespace {

// Watches every object's events for the first paint. A window paints all its
// widgets in one pass and then puts the frame on screen; the quit is queued
// behind that pass, so it comes once the frame is out.
class FirstFrameExit : public QObject {
public:
    explicit FirstFrameExit(QCoreApplication& app) : QObject(&app) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            QCoreApplication::instance()->removeEventFilter(this);
            QTimer::singleShot(0, QCoreApplication::instance(), [] { QCoreApplication::exit(0); });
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
