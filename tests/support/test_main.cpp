#include <QApplication>
#include <gtest/gtest.h>

// Every test program runs with a real QApplication. Unless the caller
// chose a platform, it is the offscreen one, so the tests need no display.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
