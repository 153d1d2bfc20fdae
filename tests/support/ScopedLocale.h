// Runs a test under another C locale, as a French desktop gives one to every
// program (Qt applies it from LANG at start-up), and puts the old one back.
#pragma once

#include <clocale>
#include <string>

namespace kelvo::testing_support {

// The comma locale every French desktop runs with; scripts/install-deps.sh makes it.
inline constexpr const char* FrenchLocale = "fr_FR.UTF-8";

class ScopedLocale {
public:
    explicit ScopedLocale(const char* name) : old_(std::setlocale(LC_ALL, nullptr))
    {
        active_ = std::setlocale(LC_ALL, name) != nullptr;
    }
    ~ScopedLocale() { std::setlocale(LC_ALL, old_.c_str()); }
    ScopedLocale(const ScopedLocale&) = delete;
    ScopedLocale& operator=(const ScopedLocale&) = delete;

    // False when the system does not have the locale.
    bool Active() const { return active_; }

private:
    std::string old_;
    bool active_ = false;
};

}  // namespace kelvo::testing_support
