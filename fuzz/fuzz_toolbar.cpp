// toolbar.txt as a hand-edited file may hold anything: reading never fails,
// the shown items are known names without repeats, the customize window's
// rows are always all items once each, and what Save writes reads back as it
// was.
#include "appearance/ToolBarFile.h"

#include <QSet>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#define TOOLBAR_CHECK(cond)                                                               \
    do {                                                                                  \
        if (!(cond)) {                                                                    \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #cond); \
            std::abort();                                                                 \
        }                                                                                 \
    } while (0)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QStringList lines = decodeToolBarFile(bytes);
    const QStringList shown = shownToolBarItems(lines);

    QSet<QString> seen;
    for (const QString &name : shown) {
        TOOLBAR_CHECK(toolBarItem(name) != nullptr);
        TOOLBAR_CHECK(lines.contains(name));
        TOOLBAR_CHECK(!seen.contains(name));
        seen.insert(name);
    }
    TOOLBAR_CHECK(size_t(shown.size()) <= defaultToolBarLayout().size());

    // The window: every item exactly once, the shown ones first and visible.
    const std::vector<ToolBarRow> rows = toolBarRows(shown);
    TOOLBAR_CHECK(rows.size() == defaultToolBarLayout().size());
    QSet<QString> listed;
    for (size_t i = 0; i < rows.size(); ++i) {
        TOOLBAR_CHECK(toolBarItem(rows[i].name) != nullptr);
        TOOLBAR_CHECK(!listed.contains(rows[i].name));
        listed.insert(rows[i].name);
        TOOLBAR_CHECK(rows[i].visible == (i < size_t(shown.size())));
    }
    TOOLBAR_CHECK(visibleToolBarNames(rows) == shown);

    // Save, then the next start: the same items in the same order.
    const QByteArray written = encodeToolBarFile(shown);
    TOOLBAR_CHECK(shownToolBarItems(decodeToolBarFile(written)) == shown);
    return 0;
}
