// "A propos de Kelvo": title, version and date on the skin's picture, a mail
// link to the contact address and an "Ok" button.
#pragma once

#include "common/Divers.h"
#include "ui/SkinnedWindow.h"

class QLabel;

namespace kelvo {

struct SkinPictures;

// Where the mail link writes to.
inline constexpr const char* ContactAddress = "contact@kelvo-simulateur.fr";

// "mailto:", the address, "?SUBJECT=" and the subject, joined as they are.
QString Mail_Link();

class AboutForm : public SkinnedWindow {
    Q_OBJECT
public:
    // Modal over `owner`, on the looks of `skin`; deletes itself when closed.
    AboutForm(QWidget* owner, const Skin& skin, const SkinPictures& pictures);

    QLabel* MailLabel() const { return mail_; }

signals:
    void MailLinkOpened(const QString& link);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* mail_;
};

}  // namespace kelvo
