// The entry point of scrivora-cli-pages.so: fetching in an event loop of its
// own, and the readable text through the HTML engine of Qt Gui, which runs
// here without a display.
#include "extract/net/PageFetch.h"
#include "extract/net/PageModule.h"

#include <QGuiApplication>

#include <memory>

namespace {

// The application the fetch and the HTML engine need, unless the host has one.
std::shared_ptr<QGuiApplication> guiApplication()
{
    if (QCoreApplication::instance())
        return nullptr;
    static int argc = 1;
    static char name[] = "scrivora-cli";
    static char *argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return std::make_shared<QGuiApplication>(argc, argv);
}

} // namespace

extern "C" Q_DECL_EXPORT void scrivoraFetchTemplatePages(const QStringList &addresses, QStringList &warnings,
                                                          PageSource &pages)
{
    static_assert(std::is_same_v<decltype(&scrivoraFetchTemplatePages), FetchTemplatePagesFn>);
    auto app = guiApplication();
    auto fetched = std::make_shared<QHash<QString, FetchedPage>>(fetchPagesWaiting(addresses));
    for (const QString &a : addresses)
        if (const QString e = fetched->value(a).error; !e.isEmpty())
            warnings << e;
    auto readable = std::make_shared<QHash<QString, QString>>();
    pages = [app, fetched, readable](const QString &address, PageView view) -> QString {
        const QString raw = fetched->value(address).text;
        if (view == PageView::Raw || raw.isEmpty())
            return raw;
        if (!readable->contains(address))
            readable->insert(address, readableText(raw));
        return readable->value(address);
    };
}
