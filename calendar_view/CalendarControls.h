#pragma once
// The small controls the calendar window is built from: labels that report
// presses and clicks, empty areas that only take the mouse, and a lowered
// rule line.
#include <QLabel>
#include <QWidget>

#include "platform/widgets/Colors.h"

namespace calview {

// A label of the calendar window. A grid cell's labels carry the day of the
// month they show, for the day-selection handlers to read.
class Label : public QLabel {
    Q_OBJECT
public:
    explicit Label(QWidget* parent = nullptr);

    // The day of the month a grid cell shows; 0 on other labels.
    int Day() const { return day_; }
    void SetDay(int day) { day_ = day; }

    // With this on, SetCaption sizes the label to its text, keeping its left
    // and top; otherwise the label keeps its size.
    void SetSizedToText(bool on) { sizedToText_ = on; }
    void SetCaption(const QString& text);
    QString Caption() const { return text(); }

    // The text colour; changing it only when it differs keeps refills cheap.
    void SetFontColor(PackedColor c);
    PackedColor FontColor() const { return fontColor_; }
    // The font's character height in pixels.
    void SetFontHeight(int pixels);

    // The label draws its own background in `c`; without this call it is
    // transparent.
    void SetOpaque(PackedColor c);

signals:
    // Any mouse button pressed on the label.
    void Pressed(Qt::MouseButton button);
    // Left button pressed and released over the label.
    void Clicked();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    int day_ = 0;
    bool sizedToText_ = false;
    PackedColor fontColor_ = kWindowText;
    bool leftDown_ = false;
};

// An area that draws nothing and only takes the mouse: the targets of the
// today command and of the month and year menus around the header's text.
class ClickArea : public QWidget {
    Q_OBJECT
public:
    explicit ClickArea(QWidget* parent = nullptr);

signals:
    // Left button pressed and released over the area.
    void Clicked();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    bool leftDown_ = false;
};

// A lowered line along the bottom edge of its rectangle: a shadow line above
// a highlight line.
class BottomLine : public QWidget {
    Q_OBJECT
public:
    explicit BottomLine(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;
};

// A small filled triangle in the top left corner of its rectangle, its right
// angle in the corner: the mark of a day that carries timed jobs. Drawn as a
// shape, so that it stays sharp on a scaled screen; the mouse goes through it.
class CornerMark : public QWidget {
    Q_OBJECT
public:
    explicit CornerMark(QWidget* parent, PackedColor color);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    PackedColor color_;
};

}  // namespace calview
