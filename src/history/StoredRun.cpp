#include "history/StoredRun.h"

#include <cstdio>
#include <cstdlib>

namespace kelvo {

RunSummary Summarise_Run(const TestRecord& record, int16_t epreuve, const CommandConfig& commands,
                         std::optional<RunTiming> timing, std::time_t finished, std::string version)
{
    RunSummary run;
    run.finishedUtc = Utc_Time_Text(finished);
    run.finishedLocal = Local_Time_Text(finished);
    run.epreuve = epreuve;
    for (size_t i = 1; i <= 3; ++i) {
        run.devices[i] = commands.CommandDevice[i];
        run.sensitivities[i] = commands.CommandSensitivity[i];
    }
    run.figures = Compute_Figures(record, epreuve);
    run.timing = timing;
    run.version = std::move(version);
    return run;
}

bool Tones_Not_Played(const RunSummary& run)
{
    return run.epreuve == 2 && run.timing && !run.timing->soundPlayed;
}

bool Timing_Disturbed(const RunSummary& run)
{
    return run.timing && Timing_Degraded(*run.timing);
}

std::string Utc_Time_Text(std::time_t moment)
{
    std::tm utc{};
    gmtime_r(&moment, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

std::string Local_Time_Text(std::time_t moment)
{
    std::tm local{};
    localtime_r(&moment, &local);
    char text[40];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    const int minutes = static_cast<int>(std::labs(local.tm_gmtoff) / 60 % (24 * 60));
    char zone[16];
    std::snprintf(zone, sizeof zone, "%c%02d:%02d", local.tm_gmtoff < 0 ? '-' : '+', minutes / 60, minutes % 60);
    return std::string(text) + zone;
}

std::optional<std::time_t> Parse_Utc_Time(const std::string& text)
{
    std::tm utc{};
    char zulu = 0;
    int consumed = 0;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c%n", &utc.tm_year, &utc.tm_mon, &utc.tm_mday, &utc.tm_hour,
                    &utc.tm_min, &utc.tm_sec, &zulu, &consumed) != 7 ||
        zulu != 'Z' || static_cast<size_t>(consumed) != text.size())
        return std::nullopt;
    utc.tm_year -= 1900;
    utc.tm_mon -= 1;
    return timegm(&utc);
}

std::string Display_Date(const std::string& localText)
{
    int year = 0, month = 0, day = 0, hour = 0, minute = 0;
    if (std::sscanf(localText.c_str(), "%4d-%2d-%2dT%2d:%2d", &year, &month, &day, &hour, &minute) != 5)
        return localText;
    char text[32];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d", day, month, year, hour, minute);
    return text;
}

}  // namespace kelvo
