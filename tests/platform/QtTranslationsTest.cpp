// Qt's own texts in Chinese: the standard buttons of the message boxes read
// as the rest of the program does, whatever the locale.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>

#include "platform/desktop/QtTranslations.h"

namespace {

class QtTranslations : public ::testing::Test {
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void TearDown() override
    {
        for (QTranslator* t : qApp->findChildren<QTranslator*>()) {
            QCoreApplication::removeTranslator(t);
            delete t;
        }
        QLocale::setDefault(QLocale::system());
    }
};

TEST_F(QtTranslations, StandardButtonsReadInChineseUnderAnEnglishLocale)
{
    {
        QMessageBox before(QMessageBox::Information, QStringLiteral("晴川"), QStringLiteral("x"), QMessageBox::Ok);
        EXPECT_EQ(before.button(QMessageBox::Ok)->text(), QStringLiteral("OK")) << "English without the catalogue";
    }
    ASSERT_TRUE(plat::LoadQtTranslations(*qApp)) << "Qt's catalogues (qt6-translations-l10n) are not installed";
    // The boxes of the message service: one OK button.
    QMessageBox box(QMessageBox::Information, QStringLiteral("晴川"), QStringLiteral("x"), QMessageBox::Ok);
    EXPECT_EQ(box.button(QMessageBox::Ok)->text(), QStringLiteral("确定"));
    QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Yes |
                             QDialogButtonBox::No);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Ok)->text(), QStringLiteral("确定"));
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("取消"));
    EXPECT_EQ(buttons.button(QDialogButtonBox::Yes)->text().left(1), QStringLiteral("是"));
    EXPECT_EQ(buttons.button(QDialogButtonBox::No)->text().left(1), QStringLiteral("否"));
}

}  // namespace
