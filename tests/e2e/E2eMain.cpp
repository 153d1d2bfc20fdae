// main() of the end-to-end tests: the program's windows on the X server of
// $DISPLAY (xcb, whatever QT_QPA_PLATFORM says), and the screen saved beside
// the test at every failure.
#include <gtest/gtest.h>

#include <QApplication>

#include "Desk.h"
#include "ui/Appearance.h"

namespace {

class Screen_On_Failure : public testing::EmptyTestEventListener {
    void OnTestPartResult(const testing::TestPartResult& result) override
    {
        if (!result.failed())
            return;
        const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
        const QString name =
            test ? QString("%1.%2-failure-%3").arg(test->test_suite_name(), test->name()).arg(++failures_)
                 : QString("failure-%1").arg(++failures_);
        std::fprintf(stderr, "screen at this failure: %s\n", qPrintable(kelvo::e2e::Save_Screen(name)));
    }
    int failures_ = 0;
};

}  // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    QApplication::setApplicationName("Kelvo");
    kelvo::Set_Up_Appearance(app);
    testing::UnitTest::GetInstance()->listeners().Append(new Screen_On_Failure);
    return RUN_ALL_TESTS();
}
