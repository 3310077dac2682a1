#include "calendar_view/CalendarControls.h"

#include <QMouseEvent>
#include <QPainter>

namespace calview {

TLabel::TLabel(QWidget* parent) : QLabel(parent)
{
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, ToQColor(fontColor_));
    setPalette(pal);
}

void TLabel::SetCaption(const QString& text)
{
    setText(text);
    if (AutoSize) resize(sizeHint());
}

void TLabel::SetFontColor(PackedColor c)
{
    if (c == fontColor_) return;
    fontColor_ = c;
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, ToQColor(c));
    setPalette(pal);
}

void TLabel::SetFontHeight(int pixels)
{
    if (font().pixelSize() == pixels) return;
    QFont f = font();
    f.setPixelSize(pixels);
    setFont(f);
}

void TLabel::SetOpaque(PackedColor c)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ToQColor(c));
    setPalette(pal);
    setAutoFillBackground(true);
}

void TLabel::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton) leftDown_ = true;
    emit MouseDown(e->button());
    e->accept();
}

void TLabel::mouseReleaseEvent(QMouseEvent* e)
{
    const bool click = e->button() == Qt::LeftButton && leftDown_ && rect().contains(e->position().toPoint());
    if (e->button() == Qt::LeftButton) leftDown_ = false;
    e->accept();
    if (click) emit Click();
}

TPictureArea::TPictureArea(QWidget* parent) : QWidget(parent) {}

void TPictureArea::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton) leftDown_ = true;
    e->accept();
}

void TPictureArea::mouseReleaseEvent(QMouseEvent* e)
{
    const bool click = e->button() == Qt::LeftButton && leftDown_ && rect().contains(e->position().toPoint());
    if (e->button() == Qt::LeftButton) leftDown_ = false;
    e->accept();
    if (click) emit Click();
}

TBottomLine::TBottomLine(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TBottomLine::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const int bottom = height() - 1;
    p.setPen(QColor(160, 160, 160));
    p.drawLine(0, bottom - 1, width() - 1, bottom - 1);
    p.setPen(Qt::white);
    p.drawLine(0, bottom, width() - 1, bottom);
}

}  // namespace calview
