#include "results/ResultFigures.h"

#include <cmath>

#include "common/NumberText.h"
#include "results/Rounding.h"

namespace kelvo {

namespace {

constexpr int FirstRow = 1;
constexpr int LastRow = 6000;  // always the whole run, whatever its length

// Command shown in the label, and scale of the precision, per variable 1..4.
constexpr int16_t CommandOf[5] = {0, 1, 1, 2, 3};
constexpr float ScaleOf[5] = {0, 100, 1, 1, 1};

float Magnitude(const TestRecord& record, int column, int row)
{
    return std::fabs(static_cast<float>(record.Get(column, row)));
}

// Speed and precision of indicator variable `v` (1..4).
std::string MovementCaption(const TestRecord& record, int v, double windowCount)
{
    const int column = IndicatorColumn(v);
    float startDeviation = Magnitude(record, column, FirstRow);
    float deviationSum = 0;
    float startDeviationSum = 0;
    float endDeviationSum = 0;
    for (int i = FirstRow; i <= LastRow; ++i) {
        if (record.Get(StepMarkColumn, i) == 1) {
            startDeviation = Magnitude(record, column, i);
            endDeviationSum += Magnitude(record, column, i - 1);
        }
        deviationSum += Magnitude(record, column, i);
        startDeviationSum += startDeviation;
    }

    std::string speed = NoFigure;
    if (startDeviationSum > 0) {
        const float quotient = deviationSum / startDeviationSum;
        speed = Number_To_Text(static_cast<float>(Round_Half_Even(quotient, 3)));
    }
    std::string precision = NoFigure;
    if (windowCount > 0) {
        const float product = endDeviationSum * ScaleOf[v];
        precision = Number_To_Text(Round_Half_Even(product / windowCount, 1));
    }
    return "Commande" + Number_To_Text(CommandOf[v]) + ": vitesse=" + speed + ", précision=" + precision;
}

std::string PatternCaption(const TestRecord& record)
{
    return "La forme lumineuse est apparue" + record.Text(MemoryColumn, AppearanceRow) +
           " fois,\r\n     vous l'avez reconnu" + record.Text(MemoryColumn, TypedCountRow) + " fois.";
}

std::string ToneCaption(const TestRecord& record)
{
    int32_t reactionSum = 0;
    int16_t answeredTones = 0;
    int16_t toneErrors = 0;
    for (int i = FirstRow; i <= LastRow; ++i) {
        const double tone = record.Get(ToneColumn, i);
        const double button = record.Get(PressColumn, i);
        if (tone > 0 && record.Get(ReactionColumn, i) > 0) {
            reactionSum += To_Int32(record.Get(ReactionColumn, i));
            ++answeredTones;
            if (button != tone)
                ++toneErrors;
        } else if (button > 0) {
            ++toneErrors;
        }
    }
    std::string mean = NoFigure;
    if (answeredTones > 0)
        mean = Number_To_Text(static_cast<int32_t>(std::floor(static_cast<double>(reactionSum) / answeredTones))) +
               "ms";
    return "Temps moyen de réaction aux sons:" + mean + "\r\n     Taux d'erreurs:" + Number_To_Text(toneErrors) + "/" +
           Number_To_Text(answeredTones);
}

std::string NumbersCaption(const TestRecord& record)
{
    constexpr int Shown = FirstNumberRow - 1;
    constexpr int Typed = FirstTypedNumberRow - 1;
    std::string text = "Suite de nombres:";
    for (int k = 1; k <= 4; ++k)
        text += record.Text(MemoryColumn, Shown + k) + " ,";
    text += "\r\n     vous avez entré:";
    for (int k = 1; k <= 4; ++k)
        text += record.Text(MemoryColumn, Typed + k) + " ,";
    int16_t numberErrors = 0;
    for (int k = 1; k <= 4; ++k)
        if (record.Get(MemoryColumn, Typed + k) != record.Get(MemoryColumn, Shown + k))
            ++numberErrors;
    return text + "\r\n     nombre d'erreurs:" + Number_To_Text(numberErrors);
}

}  // namespace

ResultCaptions Compute_Results(const TestRecord& record, int16_t numEpreuve)
{
    ResultCaptions captions;
    const double windowCount = std::floor(static_cast<double>(record.SampleIndex) * 30 / 2000);
    for (int v = 1; v <= 4; ++v)
        captions.Moyenne[static_cast<size_t>(v)] = MovementCaption(record, v, windowCount);
    captions.Memoire[1] = PatternCaption(record);
    if (numEpreuve == 2) {
        captions.Moyenne[5] = ToneCaption(record);
        captions.Memoire[2] = NumbersCaption(record);
    } else {
        captions.Moyenne[5] = LayoutToneCaption;
        captions.Memoire[2] = LayoutNumbersCaption;
    }
    return captions;
}

}  // namespace kelvo
