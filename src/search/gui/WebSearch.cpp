// Web search of a text, of the selection, and of every line.
#include "search/FindText.h"
#include "search/gui/SearchCommands.h"
#include "core/Translate.h"
#include "core/gui/AppForm.h"

void SearchWithGoogle(TAppForm &f, const QString &text)
{
    const QUrl url = webSearchUrl(text);
    // Only ever an https address; a browser that does not start is not reported.
    if (url.isValid() && url.scheme() == QLatin1String("https"))
        f.platform().openUrl(url);
}

void Search1Click(TAppForm &f)
{
    if (f.currentEditor())
        SearchWithGoogle(f, f.MemoSelTextGet());
}

void SearchEveryLine1Click(TAppForm &f)
{
    EditorEngine *e = f.currentEditor();
    if (!e)
        return;
    const int count = f.MemoLinesCount();
    if (count > 10
        && f.askYesNo(Translate("Search Every Line with Google") + QStringLiteral("\r\r") + Translate("Are you sure?"))
               != DialogButton::Yes)
        return;
    for (int i = 0; i < count; ++i)
        SearchWithGoogle(f, e->line(i));
}
