/*
 * Hands a document to xdg-open in a child process and calls the failure callback at most once,
 * from whichever of the process's signals shows a failure. The process deletes itself once it has
 * failed to start or has finished.
 */
#include "app/DocumentOpener.h"

#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <memory>

namespace kelvo {

DocumentOpener Desktop_Opener(QObject* owner)
{
    return [owner](const QString& path, std::function<void()> failed) {
        const QString program = QStandardPaths::findExecutable("xdg-open");
        if (program.isEmpty()) {
            // With no xdg-open on the search path, the failure is reported at once, before the
            // opener returns.
            failed();
            return;
        }
        auto* process = new QProcess(owner);
        process->setProgram(program);
        process->setArguments({QString::fromLatin1(QUrl::fromLocalFile(path).toEncoded())});
        process->setStandardOutputFile(QProcess::nullDevice());
        process->setStandardErrorFile(QProcess::nullDevice());
        // Told once, whichever way the process fails.
        auto report = std::make_shared<std::function<void()>>(std::move(failed));
        // Both signal handlers hold a copy of this lambda; the shared callback is emptied on its
        // first call, so a second call does nothing.
        auto once = [report] {
            if (*report)
                std::exchange(*report, nullptr)();
        };
        QObject::connect(process, &QProcess::errorOccurred, process, [process, once](QProcess::ProcessError error) {
            // Only a failed start is handled here, as no finished signal follows it; a crash still
            // ends with finished.
            if (error == QProcess::FailedToStart) {
                once();
                process->deleteLater();
            }
        });
        QObject::connect(process, &QProcess::finished, process, [process, once](int code, QProcess::ExitStatus status) {
            if (status != QProcess::NormalExit || code != 0)
                once();
            process->deleteLater();
        });
        process->start();
    };
}

}  // namespace kelvo
