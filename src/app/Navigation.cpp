#include "app/Navigation.h"

#include "app/MenuForm.h"
#include "commands/OptionForm.h"
#include "platform/PlatformServices.h"

namespace kelvo {

void Wire_Windows(MenuForm& menu, PlatformServices& services)
{
    QObject::connect(&menu, &MenuForm::OptionsRequested, &menu, [&menu, &services] {
        (new OptionForm(&menu, services.Input(), menu.Pictures()))->show();
    });
}

}  // namespace kelvo
