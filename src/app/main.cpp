#include <QApplication>

#include "app/Appearance.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    kelvo::Set_Up_Appearance(app);
    return 0;
}
