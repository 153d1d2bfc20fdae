/*
 * Chooses the help document's path by checking two places for a regular file.
 */
#include "app/HelpDocument.h"

#include <system_error>

namespace fs = std::filesystem;

namespace kelvo {

fs::path Find_Help_Document(const fs::path& programFolder)
{
    const fs::path beside = programFolder / HelpDocumentName;
    std::error_code ec;
    // The error_code form makes an unreadable folder count as no file instead of throwing.
    if (fs::is_regular_file(beside, ec))
        return beside;
    const fs::path installed = (programFolder / KELVO_DATA_FROM_PROGRAM / HelpDocumentName).lexically_normal();
    if (fs::is_regular_file(installed, ec))
        return installed;
    return beside;
}

}  // namespace kelvo
