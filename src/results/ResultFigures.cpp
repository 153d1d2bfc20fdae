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

std::string MovementCaption(const TestRecord& record, int v, double windowCount)
{
    float startDeviation = Magnitude(record, v, FirstRow);
    float deviationSum = 0;
    float startDeviationSum = 0;
    float endDeviationSum = 0;
    for (int i = FirstRow; i <= LastRow; ++i) {
        if (record.Get(9, i) == 1) {
            startDeviation = Magnitude(record, v, i);
            endDeviationSum += Magnitude(record, v, i - 1);
        }
        deviationSum += Magnitude(record, v, i);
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
    return "La forme lumineuse est apparue" + record.Text(8, 5) + " fois,\r\n     vous l'avez reconnu" +
           record.Text(8, 10) + " fois.";
}

std::string ToneCaption(const TestRecord& record)
{
    int32_t reactionSum = 0;
    int16_t answeredTones = 0;
    int16_t toneErrors = 0;
    for (int i = FirstRow; i <= LastRow; ++i) {
        const double tone = record.Get(5, i);
        const double button = record.Get(6, i);
        if (tone > 0 && record.Get(7, i) > 0) {
            reactionSum += To_Int32(record.Get(7, i));
            ++answeredTones;
            if (button != tone)
                ++toneErrors;
        } else if (button > 0) {
            ++toneErrors;
        }
    }
    std::string mean = NoFigure;
    if (answeredTones > 0)
        mean = Number_To_Text(static_cast<int32_t>(std::floor(static_cast<double>(reactionSum) / answeredTones))) + "ms";
    return "Temps moyen de réaction aux sons:" + mean + "\r\n     Taux d'erreurs:" + Number_To_Text(toneErrors) +
           "/" + Number_To_Text(answeredTones);
}

std::string NumbersCaption(const TestRecord& record)
{
    std::string text = "Suite de nombres:";
    for (int k = 1; k <= 4; ++k)
        text += record.Text(8, k) + " ,";
    text += "\r\n     vous avez entré:";
    for (int k = 6; k <= 9; ++k)
        text += record.Text(8, k) + " ,";
    int16_t numberErrors = 0;
    for (int k = 1; k <= 4; ++k)
        if (record.Get(8, k + 5) != record.Get(8, k))
            ++numberErrors;
    return text + "\r\n     nombre d'erreurs:" + Number_To_Text(numberErrors);
}

}  // namespace

ResultCaptions Compute_Results(const TestRecord& record, int32_t sampleIndex, int16_t numEpreuve)
{
    ResultCaptions captions;
    const double windowCount = std::floor(static_cast<double>(sampleIndex) * 30 / 2000);
    for (int v = 1; v <= 4; ++v)
        captions.Moyenne[static_cast<size_t>(v)] = MovementCaption(record, v, windowCount);
    captions.Memoire[1] = PatternCaption(record);
    if (numEpreuve == 2) {
        captions.Moyenne[5] = ToneCaption(record);
        captions.Memoire[2] = NumbersCaption(record);
    } else {
        captions.Moyenne[5] = DesignToneCaption;
        captions.Memoire[2] = DesignNumbersCaption;
    }
    return captions;
}

}  // namespace kelvo
