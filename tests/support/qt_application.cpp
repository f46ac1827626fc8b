/*
 * Creates the test program's one QApplication on the first call, and fires a QTimer's timeout by
 * name through Qt's meta-object system.
 */
#include "support/qt_application.h"

#include <QApplication>
#include <QTimer>

#include "look.h"

namespace kestrava::testing {

QApplication& application() {
    // QApplication keeps references to argc and argv, so they have to live as long as it does.
    static int argc = 1;
    static char name[] = "kestrava_desktop_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        // Has to come before the constructor, which chooses the platform plugin.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        auto* made = new QApplication(argc, argv);
        look::apply(*made);
        return made;
    }();
    return *app;
}

void fire(QTimer* timer) { QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection); }

}  // namespace kestrava::testing
