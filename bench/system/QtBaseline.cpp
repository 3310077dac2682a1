// The least a Qt Widgets clock can do: a frameless 120 x 120 window at the
// lower right with an 88 x 88 picture that changes and is repainted once a
// second, nothing else. The system benchmark measures it next to the real
// program and xclock, to tell what the toolkit costs from what the program
// adds. Started like the program (the same X settings).
//
// With --timer-only the timer still ticks once a second but nothing is drawn
// or repainted: what a Qt program pays just for waking up.
#include <QApplication>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <cmath>
#include <cstring>

namespace {

class Picture : public QWidget {
public:
    explicit Picture(QWidget* parent) : QWidget(parent), image_(88, 88, QImage::Format_RGB32)
    {
        image_.fill(Qt::white);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    // A one-pixel hand of 30 pixels that turns once a minute.
    void Tick()
    {
        const QRgb colours[2] = {qRgb(255, 255, 255), qRgb(255, 0, 0)};
        for (int pass = 0; pass < 2; ++pass) {
            const int s = pass == 0 ? second_ : (second_ + 1) % 60;
            const double a = s / 60.0 * 6.283185307179586;
            for (int r = 0; r < 30; ++r)
                image_.setPixel(44 + int(r * std::sin(a)), 44 - int(r * std::cos(a)), colours[pass]);
        }
        second_ = (second_ + 1) % 60;
        update();
    }

protected:
    void paintEvent(QPaintEvent* e) override
    {
        QPainter p(this);
        p.drawImage(e->rect(), image_, e->rect());
    }

private:
    QImage image_;
    int second_ = 0;
};

}  // namespace

int main(int argc, char** argv)
{
    const bool timerOnly = argc > 1 && std::strcmp(argv[1], "--timer-only") == 0;
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM")) qputenv("QT_XCB_NO_MITSHM", "1");
    QApplication app(argc, argv);
    QWidget window(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    window.setFixedSize(120, 120);
    auto* picture = new Picture(&window);
    picture->setGeometry(16, 16, 88, 88);
    const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
    window.move(work.right() + 1 - 120, work.bottom() + 1 - 120);
    QTimer timer;
    timer.setInterval(1000);
    timer.setTimerType(Qt::CoarseTimer);
    QObject::connect(&timer, &QTimer::timeout, picture, [picture, timerOnly] {
        if (!timerOnly) picture->Tick();
    });
    timer.start();
    window.show();
    return app.exec();
}
