// The program's save dialog: Qt's own, in French, that does not stop the
// program while it is open. It suggests a name in the user's documents folder
// and keeps the name's ending in step with the type chosen.
#pragma once

#include <QFileDialog>
#include <QStringList>
#include <functional>

namespace kelvo {

struct SaveChoice {
    QString title;      // "Exporter le test"
    QString fileName;   // suggested, with the ending of the first type
    QStringList types;  // "Rapport PDF (*.pdf)", ...: one ending each
};

// Opens the dialog window-modal over `parent`; `chosen` gets the path and the
// index of the type once the user saves. The dialog deletes itself.
// When something already goes by the name chosen, even a link that leads
// nowhere, the user is asked first whether to replace it, and told when it is
// a link: the link itself is what an export replaces (Export_File).
QFileDialog* Open_Save_Dialog(QWidget* parent, const SaveChoice& choice,
                              std::function<void(const QString& path, int type)> chosen);

// The question asked before `path`, which something already goes by, is
// replaced: it names the file, or the link and where it leads.
QString Replace_Question(const QString& path);

// Tells the user, without stopping the program, that `path` could not be
// written, and why (Write_Failure_Cause of `error`, the errno of the export).
void Tell_Not_Written(QWidget* parent, const QString& path, int error);

}  // namespace kelvo
