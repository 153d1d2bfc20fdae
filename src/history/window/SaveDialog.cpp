/*
 * Lets the user pick where an export goes and warns when it could not be written. Open_Save_Dialog
 * shows a non-native, window-modal save dialog and returns at once. The caller's callback runs
 * later, once a name is accepted, with the index of the chosen file type. When the name is already
 * taken, a Yes/No question built by Replace_Question comes first, and the callback runs only on
 * Yes. Tell_Not_Written shows the failure, with the folder and the cause that Write_Failure_Cause
 * gives for the error code.
 */
#include "history/window/SaveDialog.h"

#include <QAbstractButton>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QRegularExpression>
#include <QStandardPaths>
#include <filesystem>

#include "settings/SafeFile.h"

namespace kelvo {

namespace {

QString Folder_For_Exports()
{
    // Falls back to the home folder when the platform reports no Documents folder or it does not
    // exist on disk.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QDir(documents).exists() ? documents : QDir::homePath();
}

// "pdf" from "Rapport PDF (*.pdf)".
QString Ending_Of(const QString& type)
{
    // Takes the word characters after the first "*.", so "Enregistrement brut en CSV (*.csv)"
    // gives "csv"; a type without such a pattern gives an empty ending.
    const QRegularExpressionMatch m = QRegularExpression(R"(\*\.(\w+))").match(type);
    return m.hasMatch() ? m.captured(1) : QString();
}

}  // namespace

QFileDialog* Open_Save_Dialog(QWidget* parent, const SaveChoice& choice,
                              std::function<void(const QString& path, int type)> chosen)
{
    auto* dialog = new QFileDialog(parent, choice.title, Folder_For_Exports());
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    // The dialog's own question follows links, and its answer waits in a
    // loop of its own: the program asks instead, once the dialog is closed.
    dialog->setOption(QFileDialog::DontConfirmOverwrite);
    // The dialog deletes itself once closed, so nothing should keep the returned pointer past
    // that.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setNameFilters(choice.types);
    // The first type is the one suggested, so its ending is added to a name typed without one.
    dialog->setDefaultSuffix(Ending_Of(choice.types.value(0)));
    dialog->selectFile(choice.fileName);
    // Switching type also renames the chosen file, so "kelvo-2024-03-01-1425.pdf" becomes
    // "kelvo-2024-03-01-1425.csv"; completeBaseName drops only the last ending.
    QObject::connect(dialog, &QFileDialog::filterSelected, dialog, [dialog](const QString& type) {
        const QString ending = Ending_Of(type);
        dialog->setDefaultSuffix(ending);
        const QStringList names = dialog->selectedFiles();
        if (!names.isEmpty() && !QFileInfo(names.first()).isDir())
            dialog->selectFile(QFileInfo(names.first()).completeBaseName() + "." + ending);
    });
    QObject::connect(
        dialog, &QFileDialog::fileSelected, dialog, [dialog, parent, chosen = std::move(chosen)](const QString& path) {
            // The index follows the order of choice.types, so with the export's two types 0 means
            // PDF and 1 means CSV.
            const int type = static_cast<int>(dialog->nameFilters().indexOf(dialog->selectedNameFilter()));
            if (!Name_Taken(path.toStdString())) {
                chosen(path, type);
                return;
            }
            // The question is parented to `parent`, not to the dialog, which deletes itself on
            // close; its handler keeps its own copy of `chosen` for the same reason.
            auto* question = new QMessageBox(QMessageBox::Question, dialog->windowTitle(), Replace_Question(path),
                                             QMessageBox::Yes | QMessageBox::No, parent);
            // No is the default, so pressing Enter keeps the existing file.
            question->setDefaultButton(QMessageBox::No);
            question->setAttribute(Qt::WA_DeleteOnClose);
            question->setWindowModality(Qt::WindowModal);
            QObject::connect(question, &QMessageBox::buttonClicked, question,
                             [question, path, type, chosen](QAbstractButton* button) {
                                 if (question->standardButton(button) == QMessageBox::Yes)
                                     chosen(path, type);
                             });
            question->open();
        });
    dialog->setWindowModality(Qt::WindowModal);
    dialog->open();
    return dialog;
}

QString Replace_Question(const QString& path)
{
    const QString name = "«\u00a0" + QFileInfo(path).fileName() + "\u00a0»";
    std::error_code ec;
    // read_symlink fails on anything that is not a link, and that failure selects the plain
    // question about an existing file.
    const std::filesystem::path to = std::filesystem::read_symlink(path.toStdString(), ec);
    if (ec)
        return "Le fichier " + name + " existe déjà. Voulez-vous le remplacer\u00a0?";
    return name + " est un lien vers «\u00a0" + QString::fromStdString(to.string()) +
           "\u00a0». Voulez-vous remplacer le lien par le fichier exporté\u00a0? Le fichier vers lequel il mène "
           "restera tel quel.";
}

void Tell_Not_Written(QWidget* parent, const QString& path, int error)
{
    auto* box = new QMessageBox(QMessageBox::Warning, "Kelvo",
                                "Le fichier « " + QFileInfo(path).fileName() + " » n'a pas pu être écrit dans « " +
                                    QDir::toNativeSeparators(QFileInfo(path).absolutePath()) +
                                    " »\u00a0: " + QString::fromStdString(Write_Failure_Cause(error)) + ".",
                                QMessageBox::Ok, parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::WindowModal);
    box->open();
}

}  // namespace kelvo
