// How the windows hand over to one another.
#pragma once

namespace kelvo {

class MenuForm;
class PlatformServices;

// Connects the menu's requests to the windows they open: the test window
// for a test, the options dialog modal over the menu.
void Wire_Windows(MenuForm& menu, PlatformServices& services);

}  // namespace kelvo
