#include "app/AboutForm.h"

#include <QDesktopServices>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QUrl>

#include "app/Appearance.h"
#include "app/Artwork.h"
#include "app/ProgramInfo.h"
#include "app/SkinnedButtonSet.h"
#include "common/Divers.h"

namespace kelvo {

QString Mail_Link()
{
    return QString("mailto:") + ContactAddress + "?SUBJECT=" + "Simulateur Kelvo";
}

AboutForm::AboutForm(QWidget* owner, const SkinPictures& pictures) : QWidget(owner)
{
    setWindowTitle("A propos de Kelvo");
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setWindowModality(Qt::ApplicationModal);
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(314, 236);
    setMouseTracking(true);

    const int skin = SkinType == 1 ? 1 : 2;
    background_ = pictures.SkinImg3[skin].scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);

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

    mail_ = new QLabel(ContactAddress, this);
    mail_->setFont(Layout_Font("Tahoma", 9.75, true, true));
    mail_->setStyleSheet(QString("color: %1; background: transparent;").arg(Bgr(0xFF0000).name()));
    mail_->setAlignment(Qt::AlignCenter);
    mail_->setToolTip("M'envoyer un mail ;-)");
    mail_->setCursor(HandCursor());
    mail_->move(12, 204);
    mail_->adjustSize();
    mail_->installEventFilter(this);

    buttons_ = new SkinnedButtonSet(this, 1, 1, ButtonBoard::Kind::Single);
    buttons_->Add(1, new SkinnedButton(this, "Ok", QRect(222, 204, 81, 18), Layout_Font("Tahoma", 9.75, true), 1));
    connect(buttons_, &SkinnedButtonSet::Clicked, this, &QWidget::close);
    buttons_->Reset_Buttons();

    if (const QScreen* screen = owner ? owner->screen() : this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

void AboutForm::paintEvent(QPaintEvent*)
{
    QPainter(this).drawPixmap(0, 0, background_);
}

void AboutForm::mouseMoveEvent(QMouseEvent*)
{
    buttons_->MoveBare();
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
