// "Kelvo : Présentation": the pages of the presentation one at a time, with
// "Précédent", "Suivant" ("Terminer" on the last page) and "Passer". Escape
// or "Passer" closes it; it deletes itself when closed.
#pragma once

#include "common/Divers.h"
#include "ui/SkinnedWindow.h"

class QLabel;

namespace kelvo {

struct SkinPictures;

class PresentationForm : public SkinnedWindow {
    Q_OBJECT
public:
    enum Button { Previous = 1, Next = 2, Skip = 3 };

    // On the looks of `skin`, over `owner` when given, at the first page.
    PresentationForm(QWidget* owner, const Skin& skin, const SkinPictures& pictures);

    int Page() const { return page_; }
    QLabel* TitleLBL() const { return title_; }
    QLabel* TextLBL() const { return text_; }
    QLabel* PageLBL() const { return pageNumber_; }

private:
    void Show_Page(int page);
    void Click_Button(int index);

    int page_ = 0;
    QLabel* title_ = nullptr;
    QLabel* text_ = nullptr;
    QLabel* pageNumber_ = nullptr;
};

// Opens the presentation over `owner`, beside the menu's buttons rather than
// over them, and returns it.
PresentationForm* Open_Presentation(QWidget* owner, const Skin& skin, const SkinPictures& pictures);

}  // namespace kelvo
