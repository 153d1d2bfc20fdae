// "Kelvo : Aide": the help document read inside the program, for a desktop
// that cannot open it. Its headings on the left lead to their chapters; the
// search field finds a text whatever its accents and capitals, and a thing by
// any of its names. Escape or "Fermer" closes it; it deletes itself when
// closed. "Présentation" opens the first start's presentation again.
#pragma once

#include <vector>

#include "common/Divers.h"
#include "help/HelpText.h"
#include "ui/SkinnedWindow.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QTextBrowser;

namespace kelvo {

struct SkinPictures;

class HelpForm : public SkinnedWindow {
    Q_OBJECT
public:
    // Buttons, numbered as the window's button set numbers them.
    enum Button { Previous = 1, Next = 2, Close = 3, Presentation = 4 };

    // The document `blocks` on the looks of `skin`, over `owner` when given.
    HelpForm(QWidget* owner, const Skin& skin, const SkinPictures& pictures, const std::vector<HelpBlock>& blocks);

    QTextBrowser* Page() const { return page_; }
    QListWidget* Headings() const { return headings_; }
    QLineEdit* SearchField() const { return search_; }
    QLabel* SearchStatus() const { return status_; }

    // Selects the next (or previous) place where `text` is, from the
    // selection on, going round the document's end; false when it is nowhere.
    bool Find(const QString& text, bool backwards = false);

protected:
    void Paint_Over(QPainter& painter) override;

private:
    void Build_Layout();
    void Fill_Page(const std::vector<HelpBlock>& blocks);
    void Click_Button(int index);

    const SkinPictures& pictures_;

    QTextBrowser* page_ = nullptr;
    QListWidget* headings_ = nullptr;
    QLineEdit* search_ = nullptr;
    QLabel* status_ = nullptr;
};

// A pattern that finds `text` whatever its accents and capitals: "epreuve"
// finds "Épreuve"; the other characters stand for themselves.
QString Accent_Blind_Pattern(const QString& text);

// What the search looks for when `text` is typed: `text` and the other names
// of the same thing ("joystick" finds "manette"), each whatever its accents
// and capitals.
QString Search_Pattern(const QString& text);

}  // namespace kelvo
