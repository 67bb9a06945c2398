#pragma once
// The desktop's colour-scheme preference, read from the XDG desktop portal
// (org.freedesktop.portal.Settings, "org.freedesktop.appearance"
// "color-scheme") over the session bus, and followed while the program runs.
#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>

class PortalColorScheme : public QObject
{
    Q_OBJECT
public:
    explicit PortalColorScheme(QObject *parent = nullptr);
    // True only when the portal answers and prefers dark; no portal, no
    // answer or any other value means light.
    bool prefersDark();

Q_SIGNALS:
    void changed(bool dark);

private Q_SLOTS:
    void onSettingChanged(const QDBusMessage &signal);

private:
    QDBusConnection m_bus;
};

// 1 means "prefer dark"; 0 (no preference) and 2 (prefer light) do not.
bool colorSchemeIsDark(const QVariant &value);
