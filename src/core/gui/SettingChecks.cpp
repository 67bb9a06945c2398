/*
 * Keeps a menu item's check mark equal to a rule over settings. Each item gets at most one helper
 * object, parented to the item and found again through a dynamic property; it re-evaluates the
 * rule whenever a listed setting changes. Binding an item again replaces the rule and entries on
 * that helper instead of adding a second connection. Every bind call evaluates the rule once at
 * the end.
 */
#include "core/gui/SettingChecks.h"

#include "core/gui/AppForm.h"

#include <QAction>
#include <QList>
#include <QVariant>

namespace {
// Holds one item's rule; lives as the item's child, so it goes with the item.
class CheckBinding : public QObject
{
public:
    CheckBinding(QAction *item, Settings &settings, QList<Setting> entries, std::function<bool()> rule)
        : QObject(item), m_item(item), m_entries(std::move(entries)), m_rule(std::move(rule))
    {
        connect(&settings, &Settings::changed, this, [this](Setting s) {
            if (m_entries.contains(s))
                sync();
        });
    }
    void setRule(QList<Setting> entries, std::function<bool()> rule)
    {
        m_entries = std::move(entries);
        m_rule = std::move(rule);
    }
    void sync() { m_item->setChecked(m_rule()); }

private:
    QAction *m_item;
    QList<Setting> m_entries;
    std::function<bool()> m_rule;
};
}

void bindCheck(TAppForm &f, const char *id, std::initializer_list<Setting> entries, std::function<bool()> rule)
{
    QAction *item = f.action(QString::fromLatin1(id));
    if (!item)
        return;
    static const char *const kBinding = "scrivoraSettingCheck";
    auto *binding = static_cast<CheckBinding *>(item->property(kBinding).value<QObject *>());
    if (binding) {
        binding->setRule(QList<Setting>(entries), std::move(rule));
    } else {
        binding = new CheckBinding(item, f.settings(), QList<Setting>(entries), std::move(rule));
        item->setProperty(kBinding, QVariant::fromValue<QObject *>(binding));
    }
    binding->sync();
}

void bindCheck(TAppForm &f, const char *id, Setting s)
{
    const Settings &settings = f.settings();
    // The rule keeps a reference to the form's settings object, so it stays valid only while that
    // object lives.
    bindCheck(f, id, {s}, [&settings, s] { return settings.flag(s); });
}
