// The windows and dialogs on show, for the widget tests: found by their kind,
// and the program's save dialog answered as a user would.
#pragma once

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QWidget>

namespace kelvo::testing_support {

// The first visible window of kind W (a top-level window or a dialog), or null.
template <class W>
W* Visible_Window()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<W*>(w); window && window->isVisible())
            return window;
    return nullptr;
}

// The open save dialog: `type` chosen when given, `path` typed, "Enregistrer"
// clicked. False when no save dialog is open.
inline bool Save_Through_Dialog(const QString& path, const QString& type = {})
{
    auto* dialog = Visible_Window<QFileDialog>();
    if (!dialog)
        return false;
    if (!type.isEmpty())
        dialog->selectNameFilter(type);
    dialog->selectFile(path);
    auto* buttons = dialog->findChild<QDialogButtonBox*>();
    QPushButton* save = buttons ? buttons->button(QDialogButtonBox::Save) : nullptr;
    if (!save)
        return false;
    save->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return true;
}

// Whether poppler's pdftotext is there to read PDFs.
inline bool Can_Read_Pdf()
{
    return !QStandardPaths::findExecutable("pdftotext").isEmpty();
}

// The text of a PDF, as pdftotext reads it; "" when it cannot.
inline QString Pdf_Text(const QString& pdf)
{
    QProcess reader;
    reader.start("pdftotext", {"-enc", "UTF-8", pdf, "-"});
    reader.waitForFinished(30000);
    return QString::fromUtf8(reader.readAllStandardOutput());
}

}  // namespace kelvo::testing_support
