#pragma once
// State that lives beside the main window as a named child object, created on
// first use and gone with the window.
#include <QObject>
#include <QString>

template <typename T>
T &windowState(QObject &window, const QString &name)
{
    // Found by name: a type without a meta-object of its own would match any child.
    if (auto *s = dynamic_cast<T *>(window.findChild<QObject *>(name, Qt::FindDirectChildrenOnly)))
        return *s;
    auto *s = new T;
    s->setParent(&window);
    s->setObjectName(name);
    return *s;
}
