// The calendar window's labels, click areas and rule line.
#include "calendar_view/CalendarControls.h"

#include <QMouseEvent>
#include <QPainter>

namespace calview {

Label::Label(QWidget* parent) : QLabel(parent)
{
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, ToQColor(fontColor_));
    setPalette(pal);
}

void Label::SetCaption(const QString& text)
{
    setText(text);
    if (sizedToText_) resize(sizeHint());
}

void Label::SetFontColor(PackedColor c)
{
    if (c == fontColor_) return;
    fontColor_ = c;
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, ToQColor(c));
    setPalette(pal);
}

void Label::SetFontHeight(int pixels)
{
    if (font().pixelSize() == pixels) return;
    QFont f = font();
    f.setPixelSize(pixels);
    setFont(f);
}

void Label::SetOpaque(PackedColor c)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ToQColor(c));
    setPalette(pal);
    setAutoFillBackground(true);
}

void Label::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton) leftDown_ = true;
    emit Pressed(e->button());
    e->accept();
}

void Label::mouseReleaseEvent(QMouseEvent* e)
{
    const bool click = e->button() == Qt::LeftButton && leftDown_ && rect().contains(e->position().toPoint());
    if (e->button() == Qt::LeftButton) leftDown_ = false;
    e->accept();
    if (click) emit Clicked();
}

ClickArea::ClickArea(QWidget* parent) : QWidget(parent) {}

void ClickArea::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton) leftDown_ = true;
    e->accept();
}

void ClickArea::mouseReleaseEvent(QMouseEvent* e)
{
    const bool click = e->button() == Qt::LeftButton && leftDown_ && rect().contains(e->position().toPoint());
    if (e->button() == Qt::LeftButton) leftDown_ = false;
    e->accept();
    if (click) emit Clicked();
}

BottomLine::BottomLine(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void BottomLine::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const int bottom = height() - 1;
    p.setPen(QColor(160, 160, 160));
    p.drawLine(0, bottom - 1, width() - 1, bottom - 1);
    p.setPen(Qt::white);
    p.drawLine(0, bottom, width() - 1, bottom);
}

CornerMark::CornerMark(QWidget* parent, PackedColor color) : QWidget(parent), color_(color)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void CornerMark::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(ToQColor(color_));
    const QPointF corner[] = {{0, 0}, {qreal(width()), 0}, {0, qreal(height())}};
    p.drawPolygon(corner, 3);
}

}  // namespace calview
