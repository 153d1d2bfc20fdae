// The help document as the help window reads it: any bytes are refused as
// RTF or give blocks whose texts are UTF-8 with no empty paragraph, and whose
// table rows have cells.
#include <string_view>

#include "FuzzTarget.h"
#include "help/HelpText.h"

namespace {

bool Valid_Utf8(std::string_view s)
{
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        const size_t extra = b < 0x80             ? 0
                             : (b & 0xE0) == 0xC0 ? 1
                             : (b & 0xF0) == 0xE0 ? 2
                             : (b & 0xF8) == 0xF0 ? 3
                                                  : 9;
        if (extra == 9 || i + extra >= s.size())
            return false;
        for (size_t k = 1; k <= extra; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80)
                return false;
        i += extra + 1;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace kelvo;
    const auto blocks = Read_Rtf_Help(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!blocks)
        return 0;
    for (const HelpBlock& block : *blocks) {
        fuzz::Require(!block.cells.empty(), "every block has its text");
        const std::string text = block.Text();
        fuzz::Require(Valid_Utf8(text), "texts are UTF-8");
        if (block.kind != HelpBlockKind::TableRow)
            fuzz::Require(text.find_first_not_of(" \t\n") != std::string::npos, "no empty paragraph");
    }
    return 0;
}
