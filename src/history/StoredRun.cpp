/*
 * Builds the summary of a run that has just ended from its record, commands and timing, answers
 * questions about a stored summary (its tasks, its length, whether its tones played, whether its
 * timing was disturbed), and turns moments into text and back. Utc_Time_Text writes the only shape
 * Parse_Utc_Time accepts, and Local_Time_Text writes the shape Display_Date rewrites for the
 * table.
 */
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
    // Commands 1..3 go in slots 1..3; slot 0 of devices and sensitivities keeps its zero.
    for (size_t i = 1; i <= 3; ++i) {
        run.devices[i] = commands.CommandDevice[i];
        run.sensitivities[i] = commands.CommandSensitivity[i];
    }
    run.figures = Compute_Figures(record, epreuve);
    run.timing = timing;
    run.version = std::move(version);
    return run;
}

TaskSet Run_Tasks(const RunSummary& run)
{
    // Only a practice run (epreuve 0) has its own plan's tasks; a test's tasks come from
    // Epreuve_Plan, whatever plan the summary holds.
    return run.epreuve == 0 ? run.plan.tasks : Epreuve_Plan(run.epreuve).tasks;
}

int32_t Run_Duration_Ms(const RunSummary& run)
{
    return Run_Length_Ms(run.epreuve, run.plan);
}

bool Tones_Not_Played(const RunSummary& run)
{
    // A run without timing is never marked, even when its tasks have tones.
    return Run_Tasks(run).tones && run.timing && !run.timing->soundPlayed;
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
    // tm_gmtoff is seconds east of UTC; the sign is written apart from the size: -18000 gives 300
    // minutes and "-05:00".
    const int minutes = static_cast<int>(std::labs(local.tm_gmtoff) / 60 % (24 * 60));
    char zone[16];
    std::snprintf(zone, sizeof zone, "%c%02d:%02d", local.tm_gmtoff < 0 ? '-' : '+', minutes / 60, minutes % 60);
    return std::string(text) + zone;
}

std::optional<std::time_t> Parse_Utc_Time(std::string_view text)
{
    // Read by hand, digit by digit: Progression reads one per stored run.
    static constexpr std::string_view Shape = "dddd-dd-ddTdd:dd:ddZ";
    // The text must match Shape exactly: 20 characters, digits where Shape has 'd'.
    if (text.size() != Shape.size())
        return std::nullopt;
    for (size_t i = 0; i < Shape.size(); ++i)
        if (Shape[i] == 'd' ? text[i] < '0' || text[i] > '9' : text[i] != Shape[i])
            return std::nullopt;
    const auto number = [text](size_t at, size_t digits) {
        int64_t n = 0;
        for (size_t i = at; i < at + digits; ++i)
            n = n * 10 + (text[i] - '0');
        return n;
    };
    const int64_t year = number(0, 4), month = number(5, 2), day = number(8, 2);
    if (month < 1 || month > 12 || day < 1 || day > 31)
        return std::nullopt;
    // The days from 1970-01-01 to that date in the Gregorian calendar,
    // counted in years that begin on 1 March so that the leap day ends them.
    const int64_t y = year - (month <= 2);
    // Subtracting 399 from a negative year makes the division round down, so year -1 falls in era
    // -1.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yearOfEra = y - era * 400;
    // Months count from March as 0: March gives 0 days before it, April (153 + 2) / 5 = 31.
    const int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // Each 400-year era has 146097 days. For 1970-01-01: y 1969, era 4, yearOfEra 369, dayOfYear
    // 306, dayOfEra 135080, so 584388 + 135080 gives 719468, which becomes day 0.
    const int64_t days = era * 146097 + dayOfEra - 719468;
    return static_cast<std::time_t>(days * 86400 + number(11, 2) * 3600 + number(14, 2) * 60 + number(17, 2));
}

std::string Display_Date(const std::string& localText)
{
    int year = 0, month = 0, day = 0, hour = 0, minute = 0;
    // Fewer than five numbers read, and the text comes back unchanged.
    if (std::sscanf(localText.c_str(), "%4d-%2d-%2dT%2d:%2d", &year, &month, &day, &hour, &minute) != 5)
        return localText;
    char text[32];
    // "2024-03-01T14:25:30+01:00" becomes "01/03/2024 14:25": the seconds and offset are dropped.
    std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d", day, month, year, hour, minute);
    return text;
}

}  // namespace kelvo
