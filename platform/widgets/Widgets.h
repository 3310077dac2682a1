#pragma once
// The small set of controls the windows are built from: panels with bevels,
// images with a drawing canvas, and flat shapes.
#include <QImage>
#include <QWidget>

#include "platform/widgets/Canvas.h"
#include "platform/widgets/Colors.h"

namespace plat {

enum class Bevel { None, Raised, Lowered };

// A panel filled with its colour and framed by up to two bevels of one pixel
// each (outer, then inner), with an optional border of the panel colour
// inside them.
class Panel : public QWidget {
    Q_OBJECT
public:
    explicit Panel(QWidget* parent = nullptr);

    void SetColor(PackedColor c);
    PackedColor Color() const { return color_; }
    void SetBevels(Bevel outer, Bevel inner = Bevel::None);
    Bevel BevelOuter() const { return outer_; }
    // Width of the bevels together, in pixels.
    int BevelSpace() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    PackedColor color_ = kButtonFace;
    Bevel outer_ = Bevel::Raised;
    Bevel inner_ = Bevel::None;
};

// The picture of a file, read as the kind its name ends with (".png").
// Reading a picture of unknown kind (QImage(path), QIcon(path)) asks every
// installed image plugin whether it reads the file, and so loads them all
// (GIF, ICO, JPEG with libjpeg) for nothing.
QImage ReadPicture(const QString& path);

// A picture control. It owns a bitmap of its own size (or a loaded picture,
// stretched when Stretch is on) and a canvas that draws into the bitmap.
class ImageBox : public QWidget {
    Q_OBJECT
public:
    explicit ImageBox(QWidget* parent = nullptr);

    // Makes a fresh white bitmap of the control's size, at the device pixel
    // ratio of its screen.
    void NewBitmap();
    // Shows the picture of a file (ReadPicture).
    void LoadPicture(const QString& path);
    void SetStretch(bool on);

    // Whether the bitmap's pixel ratio is no longer the screen's (the window
    // went to a screen of another scale).
    bool BitmapOutOfScale() const { return !picture_.isNull() && picture_.devicePixelRatio() != devicePixelRatioF(); }
    // The bitmap, to change or replace.
    QImage& Picture() { return picture_; }
    const QImage& Picture() const { return picture_; }
    Canvas& DrawingCanvas() { return canvas_; }

    // Puts the given part of the bitmap on screen at once. Where the part is
    // plainly visible (not covered, not scaled, the window shown), its pixels
    // go straight into the window's backing store and out to the screen,
    // without the paint events and painters an update() would take; this is
    // what keeps a once-a-second redraw cheap. Otherwise it asks for an
    // update() of that part as usual.
    void ShowNow(const QRect& area);

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    // Copies `area` of the bitmap into the backing store and flushes it;
    // false when the part cannot be shown that way.
    bool PutIntoBackingStore(const QRect& area);
    // Whether a child, a widget stacked above this one or above one of its
    // parents, or a parent's edge hides some of `part`.
    bool IsCovered(const QRect& part) const;

    // A bitmap without transparency that covers the whole control paints
    // every pixel of it, so what lies behind need not be painted first:
    // repainting the control then repaints nothing else.
    void UpdateOpaque();

    QImage picture_;
    Canvas canvas_;
    bool stretch_ = false;
};

// A rectangle shape: fill colour and an outline of one pixel.
class RectShape : public QWidget {
    Q_OBJECT
public:
    explicit RectShape(QWidget* parent = nullptr);
    void SetBrushColor(PackedColor c);
    void SetPenColor(PackedColor c);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    PackedColor brush_ = kWhite;
    PackedColor pen_ = kBlack;
};

}  // namespace plat
