/*
 * Gives the version, desktop id and version texts from macros defined by the build. Most are
 * joined as string literals at compile time, and About_Version_Text adds System_Name at run time.
 */
#include "app/ProgramInfo.h"

namespace kelvo {

std::string Program_Version()
{
    return KELVO_VERSION;
}

std::string Desktop_Id()
{
    return KELVO_APP_ID;
}

// The preprocessor picks the platform; any other gets "Unix".
std::string System_Name()
{
#if defined(_WIN32)
    return "Windows";
#elif defined(__APPLE__)
    return "macOS";
#elif defined(__linux__)
    return "Linux";
#elif defined(__FreeBSD__)
    return "FreeBSD";
#else
    return "Unix";
#endif
}

std::string Menu_Version_Text()
{
    return "v" KELVO_VERSION " - " KELVO_RELEASE_MONTH;
}

std::string About_Version_Text()
{
    return KELVO_RELEASE_MONTH "\nKelvo v" KELVO_VERSION " pour " + System_Name();
}

std::string Version_Line()
{
    return "Kelvo " KELVO_VERSION " (" KELVO_RELEASE_DAY ")\n";
}

}  // namespace kelvo
