#include "app/Navigation.h"

#include "app/MenuForm.h"
#include "platform/PlatformServices.h"

namespace kelvo {

void Wire_Windows(MenuForm& menu, PlatformServices& services)
{
    (void)menu;
    (void)services;
}

}  // namespace kelvo
