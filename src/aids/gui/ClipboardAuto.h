#pragma once
// The clipboard automations of the Options menu: a selection made with the
// mouse goes to the clipboard, and new clipboard text is appended to the
// document. Both run from window timers; tests call the tick functions.
#include <QObject>
#include <QString>
#include <QTimer>

class TAppForm;

class ClipboardAuto : public QObject
{
    Q_OBJECT
public:
    static ClipboardAuto &of(TAppForm &f);

    QTimer copyTimer;    // every 100 ms while auto copy is on
    QTimer pasteTimer;   // every 500 ms while auto paste is on
    bool mouseMoved = false;
    QString lastClipboardText;

private:
    explicit ClipboardAuto(TAppForm &f);
};

void Autocopyhighlightedtexttoclipboard1Click(TAppForm &f);
void AutoPasteWhenClipboardChanges1Click(TAppForm &f);
void TimerAutoCopyTimer(TAppForm &f);
void TimerAutoPasteTimer(TAppForm &f);
