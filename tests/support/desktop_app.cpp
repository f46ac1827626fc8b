/*
 * Makes the application on the first call and returns that same object afterwards.
 */
#include "support/desktop_app.h"

#include <QApplication>

#include "look.h"

namespace kestrava::testing {

QApplication& desktopApplication() {
    // Static because QApplication keeps referring to argc and argv as long as it lives.
    static int argc = 1;
    static char name[] = "kestrava_desktop_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        // Has to precede the constructor, which chooses the platform.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        auto* made = new QApplication(argc, argv);
        look::apply(*made);
        return made;
    }();
    return *app;
}

}  // namespace kestrava::testing
