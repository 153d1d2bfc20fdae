#include "app/Navigation.h"

#include <QTimer>
#include <chrono>

#include "app/MenuForm.h"
#include "commands/window/OptionForm.h"
#include "results/window/ResultatForm.h"
#include "run/TestRun.h"
#include "run/window/EcranForm.h"

namespace kelvo {

WindowWiring::WindowWiring(MenuForm& menu, Divers& divers, WindowServices services)
    : QObject(&menu), menu_(menu), divers_(divers), services_(std::move(services))
{
    connect(&menu_, &MenuForm::TestRequested, this, [this] {
        // The menu has hidden itself; the pending events let it vanish from
        // the screen before the test window is built.
        QTimer::singleShot(0, this, &WindowWiring::Open_Test_Window);
    });
    connect(&menu_, &MenuForm::OptionsRequested, this,
            [this] { (new OptionForm(&menu_, divers_, services_.input, menu_.Pictures()))->show(); });
}

void WindowWiring::Show_Menu()
{
    menu_.show();
    menu_.raise();
    menu_.activateWindow();
}

// After the last answer: the results window reads the record, clears it when
// it closes and brings the menu back.
void WindowWiring::Show_Results(const RunTiming& timing)
{
    auto* results = new ResultatForm(
        divers_.Record, divers_.NumEpreuve, divers_.skin, menu_.Pictures(), [this] { Show_Menu(); }, {}, timing);
    results->show();
    emit ResultsOpened(results);
}

// The window deletes itself when its test ends.
void WindowWiring::Open_Test_Window()
{
    EcranExits exits{[this] { Show_Menu(); }, [this](const RunTiming& timing) { Show_Results(timing); }};
    auto* ecran = new EcranForm(Run_State_Of(divers_), services_.input, services_.midi, services_.newRandom(),
                                std::move(exits), menu_.screen());
    emit TestWindowOpened(ecran);
    ecran->Open();
}

WindowWiring& Wire_Windows(MenuForm& menu, Divers& divers, WindowServices services)
{
    return *new WindowWiring(menu, divers, std::move(services));
}

RandomSourceFactory Clock_Seeded_Randoms()
{
    return [] {
        const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
        return std::make_unique<MersenneRandom>(static_cast<uint64_t>(ticks));
    };
}

}  // namespace kelvo
