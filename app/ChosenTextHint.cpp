#include "app/ChosenTextHint.h"

#include <QComboBox>
#include <QEvent>
#include <QStyle>
#include <QStyleOptionComboBox>

TChosenTextHint::TChosenTextHint(QComboBox* list)
    : QObject(list), FList(list), FHint(list->toolTip())
{
    connect(list, &QComboBox::currentTextChanged, this, &TChosenTextHint::Update);
    list->installEventFilter(this);
}

bool TChosenTextHint::ShowsWhole(const QComboBox* list)
{
    QStyleOptionComboBox option;
    option.initFrom(list);
    option.editable = list->isEditable();
    option.frame = list->hasFrame();
    option.currentText = list->currentText();
    const QRect field = list->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                      QStyle::SC_ComboBoxEditField, list);
    return list->fontMetrics().horizontalAdvance(list->currentText()) <= field.width();
}

bool TChosenTextHint::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == FList
        && (event->type() == QEvent::Resize || event->type() == QEvent::FontChange))
        Update();
    return QObject::eventFilter(watched, event);
}

void TChosenTextHint::Update()
{
    const QString text = FList->currentText();
    FList->setToolTip(text.isEmpty() || ShowsWhole(FList) ? FHint : FHint + u'\n' + text);
}
