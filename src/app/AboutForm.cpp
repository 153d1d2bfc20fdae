#include "app/AboutForm.h"

#include <QDesktopServices>
#include <QLabel>
#include <QMouseEvent>
#include <QUrl>

#include "app/ProgramInfo.h"
#include "ui/Appearance.h"
#include "ui/Artwork.h"
#include "ui/SkinnedButtonSet.h"

namespace kelvo {

QString Mail_Link()
{
    return QString("mailto:") + ContactAddress + "?SUBJECT=" + "Simulateur Kelvo";
}

AboutForm::AboutForm(QWidget* owner, const Skin& skin, const SkinPictures& pictures)
    : SkinnedWindow(owner, Kind::Dialog, "A propos de Kelvo", {314, 236}, skin)
{
    Set_Background(pictures.SkinImg3[Skin_Picture()], Bgr(palette::Grey));

    const QFont small = Layout_Font("Tahoma", 8.25, true);
    auto* label1 = new QLabel(QString::fromStdString(About_Version_Text()), this);
    label1->setGeometry(114, 66, 181, 49);
    label1->setFont(small);
    label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* label2 = new QLabel("Kelvo", this);
    label2->setGeometry(18, 126, 283, 55);
    label2->setFont(small);
    label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    for (QLabel* l : {label1, label2}) {
        l->setStyleSheet("background: transparent;");
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    mail_ = Caption(ContactAddress, {12, 204}, Layout_Font("Tahoma", 9.75, true, true), palette::Blue);
    mail_->setAlignment(Qt::AlignCenter);
    mail_->setToolTip("M'envoyer un mail ;-)");
    mail_->setCursor(HandCursor());
    mail_->installEventFilter(this);

    SkinnedButtonSet* buttons = Make_Buttons(1, 1, ButtonBoard::Kind::Single, ButtonColours::Skin);
    buttons->Add(1, new SkinnedButton(this, "Ok", QRect(222, 204, 81, 18), Layout_Font("Tahoma", 9.75, true), 1));
    connect(buttons, &SkinnedButtonSet::Clicked, this, &QWidget::close);
    buttons->Reset_Buttons();
    Close_On_Escape();
    Set_Default_Button(1);

    Centre_On_Screen();
}

bool AboutForm::eventFilter(QObject* watched, QEvent* event)
{
    // Like any link: pressed on it and released over it. The label holds the
    // mouse from the press on, so a release dragged off it still comes here.
    if (watched == mail_ && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
        mail_->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint())) {
        // The desktop's mail handler opens a new message; nothing is reported
        // when there is none, and the box stays open.
        const QString link = Mail_Link();
        QDesktopServices::openUrl(QUrl(link, QUrl::TolerantMode));
        emit MailLinkOpened(link);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace kelvo
