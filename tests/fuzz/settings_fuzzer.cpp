// The settings file as the program reads and rewrites it: any bytes as
// kelvo.ini, read for the program's own sections and keys (their numbers as
// the settings read them), then a value stored in it and read back.
//
// The input: the file's bytes, then after the last NUL byte the value to
// store (an input without one stores "7").
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "FuzzTarget.h"
#include "settings/ProfileFile.h"
#include "settings/Settings.h"

namespace {

namespace fs = std::filesystem;

// A folder of this run's own, made once and removed at the end (kept alive
// until then, for the removal to name it).
const fs::path& Folder()
{
    static const fs::path* const folder = [] {
        std::string name = (fs::temp_directory_path() / "kelvo-fuzz-XXXXXX").string();
        const char* made = mkdtemp(name.data());
        auto* path = new fs::path(made ? made : "");
        std::atexit([] {
            std::error_code ec;
            if (!Folder().empty())
                fs::remove_all(Folder(), ec);
        });
        return path;
    }();
    return *folder;
}

void Write(const fs::path& file, std::string_view bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Whether a value stored as it is reads back the same: what a read trims,
// unquotes, cuts at a NUL or at MaxProfileValueLength, or reads as
// Windows-1252, does not.
bool Reads_Back_Whole(std::string_view value)
{
    if (value.empty())
        return true;
    if (value.size() > kelvo::MaxProfileValueLength)
        return false;
    for (const char c : value) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x21 || b > 0x7E || c == '"' || c == '\'')
            return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace kelvo;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t nul = input.rfind('\0');
    const std::string_view file = nul == std::string_view::npos ? input : input.substr(0, nul);
    const std::string_view value = nul == std::string_view::npos ? "7" : input.substr(nul + 1);
    if (Folder().empty())
        return 0;
    const fs::path ini = Folder() / "kelvo.ini";
    Write(ini, file);

    static constexpr struct {
        const char* section;
        const char* key;
    } Names[] = {
        {"Kelvo", "Stats"},        {"Commandes", "Commande 1"},  {"Sensibilités", "Commande 2"},    {"Skin", "Type"},
        {"Entraînement", "Durée"}, {"Axes", "Commande 3 axe 1"}, {"SENSIBILIT\xC9S", "commande 2"},
    };
    for (const auto& n : Names) {
        const std::string read = ReadProfileString(ini, n.section, n.key);
        fuzz::Require(read.size() <= 4 * MaxProfileValueLength, "a value read is at most 254 characters");
        Whole_In(read, -1000000, 1000000);
    }

    auto bytes = ReadProfileFile(ini);
    if (!bytes)
        return 0;
    for (const auto& n : Names) {
        std::string rewritten = *bytes;
        SetProfileString(rewritten, n.section, n.key, value);
        if (rewritten.size() > MaxProfileFileSize || !Reads_Back_Whole(value))
            continue;
        Write(ini, rewritten);
        fuzz::Require(ReadProfileString(ini, n.section, n.key) == value, "a value stored reads back the same");
    }
    return 0;
}
