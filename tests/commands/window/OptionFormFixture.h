// An options dialog opened over a stand-in menu, on the default live
// configuration, with the settings file in a scratch folder and fake input.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTest>
#include <memory>

#include "commands/window/OptionForm.h"
#include "common/Divers.h"
#include "settings/Settings.h"
#include "support/FakeInput.h"
#include "support/TempDir.h"
#include "ui/Artwork.h"
#include "ui/SkinColors.h"
#include "ui/SkinnedButtonSet.h"

namespace kelvo::testing_support {

class OptionFormFixture : public testing::Test {
protected:
    void SetUp() override
    {
        Set_Program_Path(dir / "kelvo");
        Build_Skin_Colors(divers.skin);
        divers.skin.SkinType = 2;
        config.JoystickStatus[DeviceMouse][0] = JoyWorking;
        config.JoystickStatus[DeviceKeyboard][0] = JoyWorking;
        config.CommandDevice = {0, DeviceMouse, DeviceKeyboard, DeviceKeyboard};
        config.CommandSensitivity = {0, 10, 10, 10};
        menu = std::make_unique<QWidget>();
        menu->resize(800, 500);
        menu->show();
    }

    void TearDown() override
    {
        menu.reset();  // takes the dialog and its question with it
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    OptionForm* Open()
    {
        form = new OptionForm(menu.get(), divers, input.services, pictures);
        form->show();
        return form;
    }

    void Click(int button) { QTest::mouseClick(form->Buttons().Button(button), Qt::LeftButton); }

    // The save question, found as the user would meet it: a window of its own.
    static QMessageBox* Shown_Question()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible())
                return box;
        return nullptr;
    }

    static void Answer(QMessageBox* box, QMessageBox::StandardButton button)
    {
        ASSERT_NE(box, nullptr);
        QTest::mouseClick(box->button(button), Qt::LeftButton);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // True once the dialog has closed and gone.
    bool Gone()
    {
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return form.isNull();
    }

    static QStringList Lines(const QString& text) { return text.split('\n'); }

    // The indicators of the dialog's try-out.
    const IndicatorState& Ind() const { return form->TryOut().Indicators(); }

    TempDir dir;
    Divers divers;
    CommandConfig& config = divers.commands;
    FakeInput input;
    SkinPictures pictures = SkinPictures::Load();
    std::unique_ptr<QWidget> menu;
    QPointer<OptionForm> form;
};

}  // namespace kelvo::testing_support
