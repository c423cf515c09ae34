#pragma once

#include <QFont>
#include <QObject>
#include <QPointer>
#include <QTimer>

class TBalloon;

// Shows the tooltip of every widget in the application as a balloon: a rounded frame in the
// dark-shadow colour, filled with the tooltip colour, with a small tail pointing at the mouse.
// Installed once on the application object.
class TBalloonHints : public QObject
{
    Q_OBJECT

public:
    explicit TBalloonHints(const QFont& font, QObject* parent = nullptr);
    ~TBalloonHints() override;

    // The balloon on screen, or null when none is shown.
    QWidget* Shown() const;
    // The text of the balloon on screen; empty when none is shown.
    QString ShownText() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Show(QWidget* owner, const QString& text, QPoint globalPos);
    void Hide();

    QFont FFont;
    TBalloon* FBalloon = nullptr;
    QPointer<QWidget> FOwner;
    QTimer FHideTimer;
};
