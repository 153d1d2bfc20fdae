// "A propos de Kelvo": title, version and date on the skin's picture, a mail
// link to the contact address and an "Ok" button.
#pragma once

#include <QPixmap>
#include <QWidget>

#include "common/Divers.h"

class QLabel;

namespace kelvo {

class SkinnedButtonSet;
struct SkinPictures;

// Where the mail link writes to.
inline constexpr const char* ContactAddress = "contact@kelvo-simulateur.fr";

// "mailto:", the address, "?SUBJECT=" and the subject, joined as they are.
QString Mail_Link();

class AboutForm : public QWidget {
    Q_OBJECT
public:
    // Modal over `owner`, on the looks of `skin`; deletes itself when closed.
    AboutForm(QWidget* owner, const Skin& skin, const SkinPictures& pictures);

    SkinnedButtonSet& Buttons() { return *buttons_; }
    QLabel* MailLabel() const { return mail_; }

signals:
    void MailLinkOpened(const QString& link);

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPixmap background_;
    QLabel* mail_;
    SkinnedButtonSet* buttons_;
};

}  // namespace kelvo
