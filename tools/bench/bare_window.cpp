// kestrava-bare-window: the yardstick of the start-up measurement. The least
// a Qt program that shows Japanese text does: one window with one label.
// scripts/bench.sh compares the game's way to its first frame with this one's.
#include <QApplication>
#include <QLabel>

#include "first_frame_exit.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    kestrava::exitAfterFirstFrameWhenAsked(app);
    QLabel label(QString::fromUtf8("新規モンスターの育成"));
    label.setWindowTitle("Kestrava");
    label.show();
    return QApplication::exec();
}
