// A tiny Qt program that the end-to-end harness uses to check its own set-up
// the way the clock will use it: a tray icon that must dock into the tray
// host, the two ways Qt plays a wave file, which must reach the sound server
// the harness started, and the monitors Qt sees on the screen; and a
// fullscreen window, as a film or a game takes the screen.
//
//   e2e_probe --tray                 show the application icon in the tray
//   e2e_probe --effect FILE          play FILE once with QSoundEffect
//   e2e_probe --media FILE           play FILE once with QMediaPlayer
//   e2e_probe --screens              list Qt's screens, again at each change
//   e2e_probe --fullscreen           a focused fullscreen window, "e2e fullscreen";
//                                    "key TEXT" for each key typed into it
//
// It reports what happens on standard output, one line per event, and keeps
// running until it is killed (the sound modes quit when playback has ended).

#include <QApplication>
#include <QAudioOutput>
#include <QCommandLineParser>
#include <QKeyEvent>
#include <QMediaPlayer>
#include <QScreen>
#include <QSoundEffect>
#include <QSystemTrayIcon>
#include <QTextStream>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <cstdio>

#include "assets/ClockAssets.h"

namespace {

void Say(const QString& line)
{
    std::fprintf(stdout, "%s\n", qPrintable(line));
    std::fflush(stdout);
}

// One line per screen, "screen NAME X Y W H primary|other", between
// "screens N" and "screens-end", so that a reader takes a whole list.
void ListScreens()
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    Say(QStringLiteral("screens %1").arg(screens.size()));
    for (const QScreen* s : screens) {
        const QRect g = s->geometry();
        Say(QStringLiteral("screen %1 %2 %3 %4 %5 %6")
                .arg(s->name())
                .arg(g.x())
                .arg(g.y())
                .arg(g.width())
                .arg(g.height())
                .arg(s == QGuiApplication::primaryScreen() ? QStringLiteral("primary") : QStringLiteral("other")));
    }
    Say(QStringLiteral("screens-end"));
}

// The fullscreen window: it says which keys reach it.
class ScreenFiller : public QWidget {
protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        if (!e->text().isEmpty()) Say(QStringLiteral("key %1").arg(e->text()));
        QWidget::keyPressEvent(e);
    }
};

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    InitClockAssets();

    QCommandLineParser cli;
    cli.addHelpOption();
    QCommandLineOption tray("tray", "Show a tray icon.");
    QCommandLineOption effect("effect", "Play a wave file with QSoundEffect.", "file");
    QCommandLineOption media("media", "Play a wave file with QMediaPlayer.", "file");
    QCommandLineOption screens("screens", "List the screens, again at each change.");
    QCommandLineOption fullscreen("fullscreen", "Show a focused fullscreen window.");
    cli.addOptions({tray, effect, media, screens, fullscreen});
    cli.process(app);

    if (cli.isSet(screens)) {
        ListScreens();
        QObject::connect(&app, &QGuiApplication::screenAdded, [] { ListScreens(); });
        QObject::connect(&app, &QGuiApplication::screenRemoved, [] {
            // the list still holds the screen while it is being removed
            QTimer::singleShot(0, [] { ListScreens(); });
        });
        QObject::connect(&app, &QGuiApplication::primaryScreenChanged, [] { ListScreens(); });
    }

    ScreenFiller screenFiller;
    if (cli.isSet(fullscreen)) {
        screenFiller.setWindowTitle(QStringLiteral("e2e fullscreen"));
        QPalette dark = screenFiller.palette();
        dark.setColor(QPalette::Window, Qt::darkGreen);
        screenFiller.setPalette(dark);
        screenFiller.setAutoFillBackground(true);
        screenFiller.showFullScreen();
        screenFiller.activateWindow();
        Say(QStringLiteral("fullscreen-shown"));
    }

    QSystemTrayIcon icon(ClockAppIcon());
    if (cli.isSet(tray)) {
        Say(QStringLiteral("tray-available %1").arg(QSystemTrayIcon::isSystemTrayAvailable()));
        icon.setToolTip(QStringLiteral("e2e probe"));
        icon.show();
        Say(QStringLiteral("tray-shown %1").arg(icon.isVisible()));
    }

    QSoundEffect sound;
    if (cli.isSet(effect)) {
        QObject::connect(&sound, &QSoundEffect::statusChanged, [&] {
            if (sound.status() == QSoundEffect::Ready) {
                Say(QStringLiteral("effect-playing"));
                sound.play();
            } else if (sound.status() == QSoundEffect::Error) {
                Say(QStringLiteral("effect-error"));
                app.exit(1);
            }
        });
        QObject::connect(&sound, &QSoundEffect::playingChanged, [&] {
            if (!sound.isPlaying() && sound.status() == QSoundEffect::Ready) {
                Say(QStringLiteral("effect-done"));
                app.quit();
            }
        });
        sound.setSource(QUrl::fromLocalFile(cli.value(effect)));
    }

    QMediaPlayer player;
    QAudioOutput output;
    if (cli.isSet(media)) {
        player.setAudioOutput(&output);
        QObject::connect(&player, &QMediaPlayer::errorOccurred, [&](QMediaPlayer::Error, const QString& text) {
            Say(QStringLiteral("media-error %1").arg(text));
            app.exit(1);
        });
        QObject::connect(&player, &QMediaPlayer::mediaStatusChanged, [&](QMediaPlayer::MediaStatus status) {
            if (status == QMediaPlayer::LoadedMedia) {
                Say(QStringLiteral("media-playing"));
                player.play();
            } else if (status == QMediaPlayer::EndOfMedia) {
                Say(QStringLiteral("media-done"));
                app.quit();
            }
        });
        player.setSource(QUrl::fromLocalFile(cli.value(media)));
    }

    return app.exec();
}
