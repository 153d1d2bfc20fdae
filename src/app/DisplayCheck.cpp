#include "app/DisplayCheck.h"

#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace kelvo {

namespace {

struct HeldMessage {
    QtMsgType type;
    QString category;
    QString text;
};

// The toolkit's handler takes a plain function: the check's state is the
// process's, as there is one application per process.
QtMessageHandler previous = nullptr;
bool holding = false;
std::vector<HeldMessage> held;

void Hold(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg) {
        std::fputs(NoDisplayLine, stderr);
        std::fflush(stderr);
        // The application is half built: no destructor or exit handler may run.
        std::_Exit(1);
    }
    held.push_back({type, QString::fromUtf8(context.category ? context.category : ""), text});
}

}  // namespace

DisplayCheck::DisplayCheck()
{
    holding = true;
    previous = qInstallMessageHandler(Hold);
}

void DisplayCheck::Display_Reached()
{
    if (!holding)
        return;
    holding = false;
    qInstallMessageHandler(previous);
    for (const HeldMessage& m : held) {
        const QByteArray category = m.category.toUtf8();
        const QMessageLogContext context(nullptr, 0, nullptr, category.constData());
        qt_message_output(m.type, context, m.text);
    }
    held.clear();
}

DisplayCheck::~DisplayCheck()
{
    Display_Reached();
}

}  // namespace kelvo
