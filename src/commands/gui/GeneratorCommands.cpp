// Menu rows and handlers of the Generator commands.
#include "commands/gui/GeneratorCommands.h"
#include "commands/GeneratorCommands.h"
#include "commands/gui/CommandSupport.h"
#include "commands/gui/GeneratorWindows.h"
#include "core/gui/AppForm.h"
#include "core/gui/CommandTable.h"

#include <QAction>

namespace {

// Orders in the Insert menu: Sample Text 4xx and Date and Time 5xx follow the
// Split commands' submenus.
const CommandRegistrar generatorRows({
    menuItem("RandomNumberGenerator1", "Extras", "Random Number Generator...", RandomNumberGenerator1Click, 300),
    menuItem("RandomTextGenerator1", "Extras", "Random Text Generator...", RandomTextGenerator1Click, 310),
    menuItem("Alphabet1", "Insert/Sample Text", "Alphabet", Alphabet1Click, 410, "Ctrl+F6"),
    menuItem("Numbers1", "Insert/Sample Text", "Numbers", Numbers1Click, 420, "Ctrl+F7"),
    menuItem("LoremIpsum1", "Insert/Sample Text", "Lorem Ipsum", LoremIpsum1Click, 430, "Ctrl+F8"),
    // Captions are refreshed with the current moment whenever the submenu opens.
    menuItem("N14", "Insert/Date and Time", "Date Time", N14Click, 510, "F5"),
    menuItem("N11", "Insert/Date and Time", "Time Date", N11Click, 520, nullptr, "Add date and time"),
    menuItem("N30", "Insert/Date and Time", "yyyy-mm-dd hh:nn:ss", N30Click, 530),
    menuItem("N8", "Insert/Date and Time", "Date", N8Click, 540),
    menuItem("N10", "Insert/Date and Time", "Time", N10Click, 550),
    menuItem("LinestoFiles1", "Tools", "Export Lines to Files...", LinestoFiles1Click, 110),
});

// The key is the same submenu path as the Date and Time rows above, and AddDate1Click is the hook
// registered for it.
const MenuHookRegistrar generatorHooks({{QStringLiteral("Insert/Date and Time"), AddDate1Click}});

// The clock is read at click time, so the inserted text can be later than the caption that was
// shown when the menu opened.
void insertDateTime(TAppForm &f, DateTimeItem item)
{
    insertAtCaret(f, dateTimeText(item, QDateTime::currentDateTime(), userLocale()));
}

} // namespace

void RandomNumberGenerator1Click(TAppForm &f) { openToolWindow<TFormRandomNumber>(f); }
void RandomTextGenerator1Click(TAppForm &f) { openToolWindow<TFormRandomText>(f); }
// The three sample texts are inserted at the caret rather than replacing the document.
void Alphabet1Click(TAppForm &f) { insertAtCaret(f, sampleText(SampleText::Alphabet)); }
void Numbers1Click(TAppForm &f) { insertAtCaret(f, sampleText(SampleText::Numbers)); }
void LoremIpsum1Click(TAppForm &f) { insertAtCaret(f, sampleText(SampleText::LoremIpsum)); }

void AddDate1Click(TAppForm &f)
{
    // now and the locale are read once, so all five captions show the same moment in the same
    // format.
    const QDateTime now = QDateTime::currentDateTime();
    const QLocale loc = userLocale();
    const struct {
        const char *id;
        DateTimeItem item;
    } items[] = {{"N14", DateTimeItem::DateTime}, {"N11", DateTimeItem::TimeDate},
                 {"N30", DateTimeItem::FixedPattern}, {"N8", DateTimeItem::Date}, {"N10", DateTimeItem::Time}};
    for (const auto &i : items)
        if (QAction *a = f.action(QString::fromLatin1(i.id)))
            a->setText(dateTimeText(i.item, now, loc));
}

// Each handler inserts one DateTimeItem format; these are the same five items whose captions
// AddDate1Click refreshes.
void N14Click(TAppForm &f) { insertDateTime(f, DateTimeItem::DateTime); }
void N11Click(TAppForm &f) { insertDateTime(f, DateTimeItem::TimeDate); }
void N30Click(TAppForm &f) { insertDateTime(f, DateTimeItem::FixedPattern); }
void N8Click(TAppForm &f) { insertDateTime(f, DateTimeItem::Date); }
void N10Click(TAppForm &f) { insertDateTime(f, DateTimeItem::Time); }

void LinestoFiles1Click(TAppForm &f)
{
    // The export window opens only when hasLinesOrWarn returns true.
    if (hasLinesOrWarn(f))
        openToolWindow<TFormLinesToFiles>(f);
}
