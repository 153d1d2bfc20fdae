#include "app/Navigation.h"

#include <QTimer>
#include <memory>

#include "app/MenuForm.h"
#include "commands/window/OptionForm.h"
#include "platform/PlatformServices.h"
#include "results/window/ResultatForm.h"
#include "run/window/EcranForm.h"
#include "run/RandomSource.h"

namespace kelvo {

namespace {

void Show_Menu(MenuForm& menu)
{
    menu.show();
    menu.raise();
    menu.activateWindow();
}

// After the last answer: the results window reads the record, clears it when
// it closes and brings the menu back.
void Show_Results(MenuForm& menu)
{
    auto* results = new ResultatForm(menu.Pictures(), [&menu] { Show_Menu(menu); });
    results->show();
}

// A test window of its own for every test, on the screen the menu was on; it
// deletes itself when the test ends.
void Open_Test_Window(MenuForm& menu, PlatformServices& services)
{
    EcranExits exits{[&menu] { Show_Menu(menu); }, [&menu] { Show_Results(menu); }};
    auto* ecran = new EcranForm(services.Input(), services.Midi(), std::make_unique<ClockSeededRandom>(),
                                std::move(exits), menu.screen());
    ecran->Open();
}

}  // namespace

void Wire_Windows(MenuForm& menu, PlatformServices& services)
{
    QObject::connect(&menu, &MenuForm::TestRequested, &menu, [&menu, &services] {
        // The menu has hidden itself; the pending events let it vanish from
        // the screen before the test window is built.
        QTimer::singleShot(0, &menu, [&menu, &services] { Open_Test_Window(menu, services); });
    });
    QObject::connect(&menu, &MenuForm::OptionsRequested, &menu, [&menu, &services] {
        (new OptionForm(&menu, services.Input(), menu.Pictures()))->show();
    });
}

}  // namespace kelvo
