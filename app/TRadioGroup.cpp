#include "app/TRadioGroup.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QRadioButton>

TRadioGroup::TRadioGroup(const QString& caption, const QStringList& items, int columns,
                         QWidget* parent)
    : QGroupBox(caption, parent)
{
    // The caption sits on the frame's top line, as in a classic radio group.
    setStyleSheet(QStringLiteral(
        "TRadioGroup { border: 1px solid palette(mid); border-radius: 3px; margin-top: 6px; }"
        "TRadioGroup::title { subcontrol-origin: margin; subcontrol-position: top left;"
        " left: 8px; padding: 0 3px; }"));
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(6, 6, 6, 1);
    layout->setVerticalSpacing(0);
    columns = qMax(1, columns);
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items.at(i), this);
        button->setObjectName(QStringLiteral("Item%1").arg(i));
        FButtons.addButton(button, i);
        layout->addWidget(button, i / columns, i % columns);
    }
    connect(&FButtons, &QButtonGroup::idClicked, this, [this] { emit clicked(); });
}

void TRadioGroup::SetItemIndex(int index)
{
    if (QAbstractButton* button = FButtons.button(index))
        button->setChecked(true);
}

QString TRadioGroup::ItemText(int index) const
{
    const QAbstractButton* button = FButtons.button(index);
    return button ? button->text() : QString();
}
