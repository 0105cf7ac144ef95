// SPDX-License-Identifier: GPL-3.0-or-later
#include "AccessibleControls.h"

#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLabel>
#include <QStyle>

namespace {

// The window lists the controls alone, so that the pictures beneath them stay
// out of the tree.
class AccessibleBody : public QAccessibleWidget {
public:
    AccessibleBody(QWidget* widget, AccessibleWindow* window)
        : QAccessibleWidget(widget, QAccessible::Window)
        , Window(window)
    {
    }

    int childCount() const override { return static_cast<int>(Controls().size()); }

    QAccessibleInterface* child(int index) const override
    {
        const QList<QWidget*> controls = Controls();
        if (index < 0 || index >= controls.size())
            return nullptr;
        return QAccessible::queryAccessibleInterface(controls[index]);
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (child == nullptr)
            return -1;
        return static_cast<int>(Controls().indexOf(qobject_cast<QWidget*>(child->object())));
    }

    // The control that takes the pointer at a point of the screen, as the mouse
    // finds it: the arrows over the time text, the skins nowhere.
    QAccessibleInterface* childAt(int x, int y) const override
    {
        QWidget* under = widget()->childAt(widget()->mapFromGlobal(QPoint(x, y)));
        if (under == nullptr || !Controls().contains(under))
            return nullptr;
        return QAccessible::queryAccessibleInterface(under);
    }

private:
    QList<QWidget*> Controls() const { return Window->AccessibleControls(); }
    AccessibleWindow* Window;
};

// Every picture and text of the window. Interfaces are made, and kept, as soon
// as the toolkit first reports on a label, which may be before the window has
// told which label is what; so each asks the window when asked itself. A
// control with a handler is a push button whose press is a left click; the
// time text is a label named by the time it shows; both give the text they
// show, read-only, through the text interface. The rest only decorates and is
// never listed.
class AccessibleLabel : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    AccessibleLabel(QLabel* label, AccessibleWindow* window)
        : QAccessibleWidget(label)
        , Body(window)
    {
    }

    QAccessible::Role role() const override
    {
        if (Label() == Body->TimeText())
            return QAccessible::StaticText;
        return IsControl() ? QAccessible::Button : QAccessible::Graphic;
    }

    QString text(QAccessible::Text type) const override
    {
        if (type == QAccessible::Name && Label() == Body->TimeText())
            return Shown();
        return QAccessibleWidget::text(type);
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface && !Shown().isEmpty())
            return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::ActionInterface && !IsControl())
            return nullptr;
        return QAccessibleWidget::interface_cast(type);
    }

    QStringList actionNames() const override
    {
        if (!IsControl())
            return {};
        return { pressAction() };
    }
    void doAction(const QString& action) override
    {
        if (action == pressAction() && IsControl())
            Body->PressControl(Label());
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    // The shown text: nothing to select, no cursor, no attributes.
    void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override
    {
        return Shown().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(Shown().size()); }
    QRect characterRect(int offset) const override
    {
        const QString shown = Shown();
        if (offset < 0 || offset >= shown.size())
            return {};
        const QFontMetrics metrics(Label()->font());
        const QRect text = QStyle::alignedRect(Qt::LeftToRight, Label()->alignment(),
            QSize(metrics.horizontalAdvance(shown), metrics.height()), Label()->contentsRect());
        const QRect local(text.left() + metrics.horizontalAdvance(shown.left(offset)), text.top(),
            metrics.horizontalAdvance(shown.at(offset)), text.height());
        return QRect(Label()->mapToGlobal(local.topLeft()), local.size());
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        for (int offset = 0; offset < characterCount(); ++offset)
            if (characterRect(offset).contains(point))
                return offset;
        return -1;
    }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

private:
    QLabel* Label() const { return static_cast<QLabel*>(widget()); }
    QString Shown() const { return Label()->text(); }
    bool IsControl() const
    {
        return Label() != Body->TimeText() && Body->AccessibleControls().contains(Label());
    }
    AccessibleWindow* Body;
};

QAccessibleInterface* Factory(const QString&, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr)
        return nullptr;
    if (auto* window = dynamic_cast<AccessibleWindow*>(widget))
        return new AccessibleBody(widget, window);
    auto* body = dynamic_cast<AccessibleWindow*>(widget->parentWidget());
    auto* label = qobject_cast<QLabel*>(widget);
    if (body == nullptr || label == nullptr)
        return nullptr;
    return new AccessibleLabel(label, body);
}

} // namespace

void InstallAccessibleControls() { QAccessible::installFactory(Factory); }
