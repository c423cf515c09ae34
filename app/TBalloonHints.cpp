#include "app/TBalloonHints.h"

#include <QApplication>
#include <QBitmap>
#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QWidget>

namespace {

constexpr int TailHeight = 8;
constexpr int Radius = 7;
constexpr int Padding = 6;
constexpr int ShowMilliseconds = 10000;

}  // namespace

class TBalloon : public QWidget
{
public:
    explicit TBalloon(const QFont& font) : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint)
    {
        setObjectName(QStringLiteral("BalloonHint"));
        setAttribute(Qt::WA_ShowWithoutActivating);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFont(font);
    }

    QString Text;
    bool TailUp = true;  // the tail points up at the mouse, the body hangs below it
    int TailX = 16;

    QSize BodySize() const
    {
        const QRect text = fontMetrics().boundingRect(QRect(0, 0, 2000, 2000),
                                                      Qt::AlignLeft | Qt::TextExpandTabs, Text);
        return text.size() + QSize(2 * Padding + 2, 2 * Padding);
    }

    QPainterPath Outline() const
    {
        const QSize body = BodySize();
        const QRectF bodyRect(0.5, TailUp ? TailHeight + 0.5 : 0.5, body.width() - 1,
                              body.height() - 1);
        QPainterPath path;
        path.addRoundedRect(bodyRect, Radius, Radius);
        QPainterPath tail;
        const double base = TailUp ? bodyRect.top() + 1 : bodyRect.bottom() - 1;
        const double tip = TailUp ? 0.5 : bodyRect.bottom() + TailHeight;
        tail.moveTo(TailX - 6, base);
        tail.lineTo(TailX, tip);
        tail.lineTo(TailX + 6, base);
        tail.closeSubpath();
        return path.united(tail).simplified();
    }

    void Layout()
    {
        resize(BodySize() + QSize(1, TailHeight + 1));
        // A mask needs no compositor, so the rounded shape also holds on a plain X server.
        QBitmap mask(size());
        mask.fill(Qt::color0);
        QPainter painter(&mask);
        painter.setPen(QPen(Qt::color1, 2));
        painter.setBrush(Qt::color1);
        painter.drawPath(Outline());
        painter.end();
        setMask(mask);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QPalette& colours = QApplication::palette();
        painter.setPen(QPen(colours.color(QPalette::Shadow), 1));
        painter.setBrush(colours.color(QPalette::ToolTipBase));
        painter.drawPath(Outline());
        painter.setPen(colours.color(QPalette::ToolTipText));
        const QRect textRect(Padding + 1, (TailUp ? TailHeight : 0) + Padding,
                             width() - 2 * Padding, BodySize().height() - 2 * Padding);
        painter.drawText(textRect, Qt::AlignLeft | Qt::TextExpandTabs, Text);
    }
};

TBalloonHints::TBalloonHints(const QFont& font, QObject* parent) : QObject(parent), FFont(font)
{
    FHideTimer.setSingleShot(true);
    connect(&FHideTimer, &QTimer::timeout, this, &TBalloonHints::Hide);
}

TBalloonHints::~TBalloonHints()
{
    delete FBalloon;
}

QWidget* TBalloonHints::Shown() const
{
    return FBalloon && FBalloon->isVisible() ? FBalloon : nullptr;
}

QString TBalloonHints::ShownText() const
{
    return Shown() ? FBalloon->Text : QString();
}

bool TBalloonHints::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ToolTip: {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget)
            break;
        const QString text = widget->toolTip();
        if (text.isEmpty()) {
            // Left to go on to the parent: the part of a control without a hint of its own (a
            // spin box's text, a grid's cells) shows the control's.
            Hide();
            return false;
        }
        Show(widget, text, static_cast<QHelpEvent*>(event)->globalPos());
        return true;
    }
    case QEvent::Leave:
    case QEvent::Hide:
        if (watched == FOwner)
            Hide();
        break;
    case QEvent::MouseButtonPress:
    case QEvent::KeyPress:
    case QEvent::Wheel:
    case QEvent::WindowDeactivate:
        Hide();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void TBalloonHints::Show(QWidget* owner, const QString& text, QPoint globalPos)
{
    if (!FBalloon)
        FBalloon = new TBalloon(FFont);
    FOwner = owner;
    FBalloon->Text = text;
    const QSize body = FBalloon->BodySize();
    const QScreen* screen = owner->screen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 4000, 4000);
    const int height = body.height() + TailHeight + 1;
    FBalloon->TailUp = globalPos.y() + 20 + height <= area.bottom();
    int left = qBound(area.left(), globalPos.x() - 16, area.right() - body.width());
    FBalloon->TailX = qBound(Radius + 6, globalPos.x() - left, body.width() - Radius - 6);
    const int top = FBalloon->TailUp ? globalPos.y() + 18 : globalPos.y() - 4 - height;
    FBalloon->Layout();
    FBalloon->move(left, top);
    FBalloon->show();
    FBalloon->update();
    FHideTimer.start(ShowMilliseconds);
}

void TBalloonHints::Hide()
{
    FHideTimer.stop();
    if (FBalloon)
        FBalloon->hide();
    FOwner = nullptr;
}
