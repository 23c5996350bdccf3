#include <gtest/gtest.h>

#include <QApplication>

// One QApplication for every application test, on the offscreen platform, in
// test mode (no desktop notifications or motion, whoever starts the program).
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QUORVEL_TEST", "1");
    // As in the application, no shared graphics context at start: the web
    // sign-in makes it before it opens the engine.
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
