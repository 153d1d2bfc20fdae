/*
 * Shows the presentation pages one at a time in a fixed 520×360 skinned window. The constructor
 * lays out a title, a wrapped text panel, a page counter and three buttons, then shows page 0.
 * Every button click goes through Click_Button, which either moves page_ and calls Show_Page or
 * closes the window. Show_Page reads Presentation_Pages() again on each call and relabels the
 * buttons for the first and last pages. The window deletes itself when closed, so the pointer
 * Open_Presentation returns is valid only until then.
 */
#include "help/window/PresentationForm.h"

#include <QLabel>

#include "help/Presentation.h"
#include "ui/Appearance.h"
#include "ui/Artwork.h"
#include "ui/ButtonRow.h"
#include "ui/SkinColors.h"
#include "ui/SkinnedButton.h"
#include "ui/SkinnedButtonSet.h"

namespace kelvo {

namespace {

constexpr QSize ClientSize(520, 360);

// Buttons Previous to Skip.
const RowButton ButtonRow[3] = {
    {"Précédent", {216, 322, 81, 17}}, {"Suivant", {318, 322, 81, 17}}, {"Passer", {420, 322, 81, 17}}};

}  // namespace

PresentationForm::PresentationForm(QWidget* owner, const Skin& skin, const SkinPictures& pictures)
    : SkinnedWindow(owner, Kind::Main, "Kelvo\u00a0: Présentation", ClientSize, skin)
{
    setWindowIcon(WindowIcon());
    setAttribute(Qt::WA_DeleteOnClose);
    Set_Background(pictures.SkinImg2[Skin_Picture()], Bgr(palette::Grey));

    title_ = new QLabel(this);
    title_->setGeometry(24, 16, 472, 28);
    title_->setFont(Layout_Font("Tahoma", 13.5, true));
    Colour_Label(title_, palette::Yellow);

    text_ = new QLabel(this);
    text_->setGeometry(24, 52, 472, 252);
    text_->setFont(Layout_Font("Tahoma", 10.5));
    text_->setWordWrap(true);
    text_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    text_->setMargin(12);
    // The translucent black behind the white text sets the panel apart from the skin picture.
    Colour_Label(text_, palette::White, "rgba(0, 0, 0, 140)");

    pageNumber_ = new QLabel(this);
    pageNumber_->setGeometry(24, 322, 120, 17);
    pageNumber_->setFont(Layout_Font("Tahoma", 8.25, true));
    Colour_Label(pageNumber_, Foot_Label_Colour(skin_.SkinType));

    SkinnedButtonSet* buttons = Make_Buttons(Previous, Skip);
    Add_Button_Row(*buttons, this, Previous, ButtonRow);
    connect(buttons, &SkinnedButtonSet::Clicked, this, &PresentationForm::Click_Button);
    Close_On_Escape();
    Set_Default_Button(Next);
    Show_Page(0);
    Centre_On_Screen();
}

PresentationForm* Open_Presentation(QWidget* owner, const Skin& skin, const SkinPictures& pictures)
{
    auto* form = new PresentationForm(owner, skin, pictures);
    // Over the left of its owner's picture: the menu's buttons stay free.
    if (owner && owner->isVisible())
        form->move(owner->geometry().topLeft() + QPoint(32, 64));
    // When the owner is absent or hidden, the form keeps the centred place the constructor gave
    // it.
    form->show();
    form->raise();
    form->activateWindow();
    return form;
}

void PresentationForm::Show_Page(int page)
{
    const auto pages = Presentation_Pages();
    page_ = page;
    // Expects page to lie within Presentation_Pages(); Click_Button checks the bounds before each
    // call.
    const PresentationPage& p = pages[static_cast<size_t>(page)];
    title_->setText(Text(p.title));
    text_->setText(Text(p.text));
    // With three pages, index 2 reads "Page 3 sur 3": Next then says "Terminer", Skip is hidden
    // and Previous is enabled.
    pageNumber_->setText(QString("Page %1 sur %2").arg(page + 1).arg(pages.size()));
    const bool last = page + 1 == static_cast<int>(pages.size());
    Buttons().Button(Next)->SetCaption(last ? "Terminer" : "Suivant");
    Buttons().Set_Enabled(Previous, page > 0);
    Buttons().Button(Skip)->setVisible(!last);
    Buttons().Reset_Buttons();
}

void PresentationForm::Click_Button(int index)
{
    const int count = static_cast<int>(Presentation_Pages().size());
    switch (index) {
    case Previous:
        if (page_ > 0)
            Show_Page(page_ - 1);
        break;
    case Next:
        // On the last page Next closes the window, as its "Terminer" caption says.
        if (page_ + 1 < count)
            Show_Page(page_ + 1);
        else
            close();
        break;
    case Skip:
        close();
        break;
    default:
        break;
    }
}

}  // namespace kelvo
