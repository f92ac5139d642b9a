#include <QApplication>

#include <gtest/gtest.h>

// Window tests need a QApplication; the offscreen platform is set by CTest, and here too so that
// the program also runs by hand on a machine without a display.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("rurozu-tests"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
