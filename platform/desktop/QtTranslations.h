#pragma once
// Qt's own texts (the message boxes' standard buttons, the file dialog, the
// context menus of text fields) in the program's language, which is Chinese
// whatever the user's locale.
class QCoreApplication;

namespace plat {

// Installs Qt's Simplified Chinese translations (Debian: qt6-translations-l10n)
// into `app`. False when they are not installed: Qt's texts then stay English.
bool LoadQtTranslations(QCoreApplication& app);

}  // namespace plat
