#include <QApplication>
#include <gtest/gtest.h>

// Widget tests on Windows run on the system's own platform, `windows` (under Wine
// with its X server); listing the tests makes no application at all.
int main(int argc, char* argv[]) {
    testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
