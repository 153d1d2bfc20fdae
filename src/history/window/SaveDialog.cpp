#include "history/window/SaveDialog.h"

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QRegularExpression>
#include <QStandardPaths>

namespace kelvo {

namespace {

QString Folder_For_Exports()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QDir(documents).exists() ? documents : QDir::homePath();
}

// "pdf" from "Rapport PDF (*.pdf)".
QString Ending_Of(const QString& type)
{
    const QRegularExpressionMatch m = QRegularExpression(R"(\*\.(\w+))").match(type);
    return m.hasMatch() ? m.captured(1) : QString();
}

}  // namespace

QFileDialog* Open_Save_Dialog(QWidget* parent, const SaveChoice& choice,
                              std::function<void(const QString& path, int type)> chosen)
{
    auto* dialog = new QFileDialog(parent, choice.title, Folder_For_Exports());
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setNameFilters(choice.types);
    dialog->setDefaultSuffix(Ending_Of(choice.types.value(0)));
    dialog->selectFile(choice.fileName);
    QObject::connect(dialog, &QFileDialog::filterSelected, dialog, [dialog](const QString& type) {
        const QString ending = Ending_Of(type);
        dialog->setDefaultSuffix(ending);
        const QStringList names = dialog->selectedFiles();
        if (!names.isEmpty() && !QFileInfo(names.first()).isDir())
            dialog->selectFile(QFileInfo(names.first()).completeBaseName() + "." + ending);
    });
    QObject::connect(dialog, &QFileDialog::fileSelected, dialog,
                     [dialog, chosen = std::move(chosen)](const QString& path) {
                         chosen(path, static_cast<int>(dialog->nameFilters().indexOf(dialog->selectedNameFilter())));
                     });
    dialog->setWindowModality(Qt::WindowModal);
    dialog->open();
    return dialog;
}

void Tell_Not_Written(QWidget* parent, const QString& path)
{
    auto* box = new QMessageBox(QMessageBox::Warning, "Kelvo",
                                "Le fichier « " + QFileInfo(path).fileName() + " » n'a pas pu être écrit dans « " +
                                    QDir::toNativeSeparators(QFileInfo(path).absolutePath()) + " ».",
                                QMessageBox::Ok, parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::WindowModal);
    box->open();
}

}  // namespace kelvo
