#pragma once
// The small controls the calendar window is built from: labels with a Tag and
// press/click signals, empty picture areas that only take the mouse, and a
// lowered rule line.
#include <QLabel>
#include <QWidget>

#include "platform/Colors.h"

namespace calview {

// A label. Tag holds an integer for shared handlers (a grid cell keeps its day
// of the month there). AutoSize makes SetCaption size the label to its text,
// keeping its left and top.
class TLabel : public QLabel {
    Q_OBJECT
public:
    explicit TLabel(QWidget* parent = nullptr);

    int Tag = 0;
    bool AutoSize = false;

    void SetCaption(const QString& text);
    QString Caption() const { return text(); }

    // The text colour; changing it only when it differs keeps refills cheap.
    void SetFontColor(PackedColor c);
    PackedColor FontColor() const { return fontColor_; }
    // The font's character height in pixels.
    void SetFontHeight(int pixels);

    // The label draws its own background in `c` (a label that is not
    // transparent); without this call it is transparent.
    void SetOpaque(PackedColor c);

signals:
    // Any mouse button pressed on the label.
    void MouseDown(Qt::MouseButton button);
    // Left button pressed and released over the label.
    void Click();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    PackedColor fontColor_ = kWindowText;
    bool leftDown_ = false;
};

// A picture area that draws nothing and only takes the mouse.
class TPictureArea : public QWidget {
    Q_OBJECT
public:
    explicit TPictureArea(QWidget* parent = nullptr);

signals:
    void Click();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    bool leftDown_ = false;
};

// A lowered line along the bottom edge of its rectangle: a shadow line above
// a highlight line.
class TBottomLine : public QWidget {
    Q_OBJECT
public:
    explicit TBottomLine(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;
};

}  // namespace calview
