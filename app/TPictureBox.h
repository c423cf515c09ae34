#pragma once

#include "formula/Errors.h"

#include <QImage>
#include <QWidget>

// Drawing was asked of a picture that is not a bitmap drawn by the program.
class ENotABitmap : public formula::EUserError
{
public:
    ENotABitmap();
};

// The picture area: shows its bitmap centred, shrinking a larger one smoothly to fit with its
// aspect ratio. Mouse positions are reported in the bitmap's own pixels. The name of the picture
// shown is kept in the PictureName property; it is never displayed.
class TPictureBox : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString PictureName READ PictureName WRITE SetPictureName)

public:
    explicit TPictureBox(QWidget* parent = nullptr);

    const QImage& Picture() const { return FPicture; }
    // A stored picture (a resource): shown, but nothing can be drawn on it.
    void SetPicture(const QImage& picture);
    // A bitmap the program draws on (a plot).
    void SetDrawing(const QImage& drawing);
    void ClearPicture();
    bool HoldsDrawing() const { return FHoldsDrawing; }
    // The drawing, for changes in place; call update() after changing it. Throws
    // ENotABitmap when the box holds a stored picture or nothing.
    QImage& Drawing();

    QString PictureName() const { return FPictureName; }
    void SetPictureName(const QString& name) { FPictureName = name; }

    // The rectangle of the widget in which the bitmap is shown.
    QRect TargetRect() const;
    // A widget position as a pixel of the bitmap (possibly outside it).
    QPoint ToPicturePixel(QPointF widgetPos) const;

signals:
    void mouseDown(Qt::MouseButton button, QPoint pixel);
    void mouseMoved(QPoint pixel);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QImage FPicture;
    bool FHoldsDrawing = false;
    QString FPictureName;
    QImage FScaled;  // the picture shrunk to the box, kept between repaints
    qint64 FScaledFrom = 0;
};
