// What the user reads of the window: hints over the whole control, texts never cut, and a
// window that keeps its size.
#include "WindowTest.h"

#include "app/TBalloonHints.h"
#include "app/TPictureBox.h"
#include "app/TStringGrid.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

namespace {

struct LayoutTest : WindowTest
{
    void SetUp() override
    {
        Window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window));
    }

    // The hint shown when the mouse rests on the middle of the widget; empty for none.
    QString HintOver(QWidget* widget)
    {
        const QPoint pos = widget->rect().center();
        QHelpEvent event(QEvent::ToolTip, pos, widget->mapToGlobal(pos));
        QApplication::sendEvent(widget, &event);
        return Window.RzBalloonHints1->ShownText();
    }

    // Every label shown holds its whole text: each line fits its width, wrapped text its height,
    // and the room it needs lies inside every panel around it, clear of the panel's edge.
    void ExpectNoLabelCut()
    {
        for (const QLabel* label : Window.findChildren<QLabel*>()) {
            if (!label->isVisible() || label->text().isEmpty())
                continue;
            SCOPED_TRACE(label->objectName().toStdString());
            QRect needed = label->contentsRect();
            if (label->wordWrap()) {
                EXPECT_LE(label->heightForWidth(label->width()), label->height());
            } else {
                int widest = 0;
                for (const QString& line : label->text().split(u'\n'))
                    widest = qMax(widest, label->fontMetrics().horizontalAdvance(line));
                EXPECT_LE(widest, needed.width());
                if (!(label->alignment() & Qt::AlignHCenter))
                    needed.setWidth(widest);
            }
            for (const QWidget* panel = label->parentWidget(); panel && panel != &Window;
                 panel = panel->parentWidget()) {
                // Text that runs into a frame line reads as cut: two pixels keep it clear.
                const auto* frame = qobject_cast<const QFrame*>(panel);
                const int clear = frame && frame->frameWidth() > 0 ? 2 : 0;
                const QRect inPanel(label->mapTo(panel, needed.topLeft()), needed.size());
                EXPECT_TRUE(panel->contentsRect().contains(inPanel.adjusted(-clear, 0, clear, 0)))
                    << "cut by " << panel->objectName().toStdString();
            }
        }
    }
};

TEST_F(LayoutTest, HintsShowOverTheWholeControl)
{
    ChooseItem(Window.FuncTable, 0);
    Window.demo->click();
    EXPECT_EQ(HintOver(Window.DatGrid->viewport()),
              QStringLiteral("Введите ваши данные. Enter - добавить строку; Esc - убрать строку."));
    for (QSpinBox* spin : {Window.nRow}) {
        SCOPED_TRACE(spin->objectName().toStdString());
        EXPECT_EQ(HintOver(spin->findChild<QLineEdit*>()), spin->toolTip());
    }
    ClickMode(Window, 1);
    ChooseItem(Window.FuncGraf, 13);  // with parameters: k and m shown
    for (QAbstractSpinBox* spin : Window.GrafTool->findChildren<QAbstractSpinBox*>()) {
        SCOPED_TRACE(spin->objectName().toStdString());
        EXPECT_EQ(HintOver(spin->findChild<QLineEdit*>()), spin->toolTip());
        EXPECT_FALSE(spin->toolTip().isEmpty());
    }
    EXPECT_EQ(HintOver(Window.FImage), QString()) << "the picture never shows its hint";
}

TEST_F(LayoutTest, NoLabelIsCutInEitherMode)
{
    ChooseItem(Window.FuncTable, 1);
    {
        SCOPED_TRACE("mode 0");
        ExpectNoLabelCut();
    }
    ClickMode(Window, 1);
    ChooseItem(Window.FuncGraf, 13);
    {
        SCOPED_TRACE("mode 1");
        ExpectNoLabelCut();
    }
}

TEST_F(LayoutTest, LongFormulasShowWholeInTheDropDownAndAsTheHint)
{
    const QString baseHint = Window.FuncTable->toolTip();
    ChooseItem(Window.FuncTable, 0);
    EXPECT_EQ(Window.FuncTable->toolTip(), baseHint) << "a short formula needs nothing more";
    ChooseItem(Window.FuncTable, 1);
    const QString formula = Window.FuncTable->currentText();
    EXPECT_EQ(Window.FuncTable->toolTip(), baseHint + u'\n' + formula);

    for (QComboBox* list : {Window.FuncTable, Window.FuncGraf}) {
        SCOPED_TRACE(list->objectName().toStdString());
        list->showPopup();
        QAbstractItemView* view = list->view();
        for (int row = 0; row < list->count(); ++row) {
            const QModelIndex item = view->model()->index(row, 0);
            EXPECT_LE(view->visualRect(item).left()
                          + view->fontMetrics().horizontalAdvance(list->itemText(row)),
                      view->viewport()->width())
                << list->itemText(row).toStdString();
        }
        list->hidePopup();
    }
}

TEST_F(LayoutTest, WindowKeepsItsSizeAcrossModesAndPlots)
{
    const QSize start = Window.size();
    ChooseItem(Window.FuncTable, 3);
    Window.bbResult->click();  // the least-squares plot
    ClickMode(Window, 1);
    for (const int function : {0, 16, 17})
        ChooseItem(Window.FuncGraf, function);
    QApplication::processEvents();
    EXPECT_EQ(Window.size(), start);
    ClickMode(Window, 0);
    QApplication::processEvents();
    EXPECT_EQ(Window.size(), start);
}

}  // namespace
