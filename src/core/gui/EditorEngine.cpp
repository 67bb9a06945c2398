#include "core/gui/EditorEngine.h"

#include <QKeyEvent>
#include <QWidget>

void EditorEngine::watch(QWidget *editor, QWidget *viewport)
{
    editor->installEventFilter(this);
    viewport->installEventFilter(this);
    viewport->setMouseTracking(true);
}

bool EditorEngine::eventFilter(QObject *o, QEvent *e)
{
    switch (e->type()) {
    case QEvent::KeyPress: {
        auto *k = static_cast<QKeyEvent *>(e);
        Q_EMIT keyPressed(k->key());
        if (!k->text().isEmpty() && k->text().at(0).isPrint())
            Q_EMIT charTyped(k->text().at(0));
        break;
    }
    case QEvent::KeyRelease: Q_EMIT keyReleased(); break;
    case QEvent::MouseButtonPress: Q_EMIT clicked(); break;
    case QEvent::MouseButtonRelease: Q_EMIT mouseReleased(); break;
    case QEvent::MouseMove: Q_EMIT mouseMoved(); break;
    default: break;
    }
    return QObject::eventFilter(o, e);
}
