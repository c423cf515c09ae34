#include "app/TPictureBox.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

ENotABitmap::ENotABitmap()
    : formula::EUserError("Рисовать можно только на растровом изображении, а не на готовом рисунке")
{}

TPictureBox::TPictureBox(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPictureBox::SetPicture(const QImage& picture)
{
    FPicture = picture;
    FHoldsDrawing = false;
    update();
}

void TPictureBox::SetDrawing(const QImage& drawing)
{
    FPicture = drawing;
    FHoldsDrawing = true;
    update();
}

void TPictureBox::ClearPicture()
{
    FPicture = QImage();
    FHoldsDrawing = false;
    update();
}

QImage& TPictureBox::Drawing()
{
    if (!FHoldsDrawing || FPicture.isNull())
        throw ENotABitmap();
    return FPicture;
}

QRect TPictureBox::TargetRect() const
{
    if (FPicture.isNull())
        return {};
    QSize size = FPicture.size();
    if (size.width() > width() || size.height() > height())
        size.scale(this->size(), Qt::KeepAspectRatio);
    return QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size);
}

QPoint TPictureBox::ToPicturePixel(QPointF widgetPos) const
{
    const QRect target = TargetRect();
    if (target.isEmpty())
        return widgetPos.toPoint();
    const double scaleX = double(FPicture.width()) / target.width();
    const double scaleY = double(FPicture.height()) / target.height();
    return QPoint(int(std::floor((widgetPos.x() - target.left()) * scaleX)),
                  int(std::floor((widgetPos.y() - target.top()) * scaleY)));
}

void TPictureBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Base));
    if (FPicture.isNull())
        return;
    const QRect target = TargetRect();
    if (target.size() == FPicture.size()) {
        painter.drawImage(target.topLeft(), FPicture);
        return;
    }
    // Qt's smooth scaling averages the pixels it drops, so a shrunk picture stays crisp.
    if (FScaled.size() != target.size() || FScaledFrom != FPicture.cacheKey()) {
        FScaled = FPicture.scaled(target.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        FScaledFrom = FPicture.cacheKey();
    }
    painter.drawImage(target.topLeft(), FScaled);
}

void TPictureBox::mousePressEvent(QMouseEvent* event)
{
    emit mouseDown(event->button(), ToPicturePixel(event->position()));
}

void TPictureBox::mouseMoveEvent(QMouseEvent* event)
{
    emit mouseMoved(ToPicturePixel(event->position()));
}
