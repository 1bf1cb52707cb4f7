#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>

// GUI tests share one application object on the offscreen platform.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // The interface's texts are written in Chinese; tests of the English ones ask for it.
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
