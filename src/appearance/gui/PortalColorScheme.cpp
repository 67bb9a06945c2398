/*
 * Reads the desktop's colour-scheme preference from the portal's Settings interface over the
 * session bus, and passes later changes on as a dark-or-light flag. The constructor subscribes to
 * SettingChanged once, and only if the bus is connected. prefersDark asks on demand, trying
 * ReadOne and then Read. Both paths send the raw value through unwrap and colorSchemeIsDark, so a
 * nested variant gives the same answer as a flat one.
 */
#include "appearance/gui/PortalColorScheme.h"

#include <QDBusArgument>
#include <QDBusMessage>

namespace {
const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString kGroup = QStringLiteral("org.freedesktop.appearance");
const QString kKey = QStringLiteral("color-scheme");
constexpr int kTimeoutMs = 1500;   // a slow or hung portal must not hold up the window

// Variants may come nested (Read wraps the value once more than ReadOne).
QVariant unwrap(QVariant v)
{
    // At most four layers are peeled, so an unusually deep value ends as whatever lies at the
    // fourth level instead of looping without end.
    for (int i = 0; i < 4; ++i) {
        if (v.canConvert<QDBusVariant>() && v.userType() == qMetaTypeId<QDBusVariant>())
            v = v.value<QDBusVariant>().variant();
        else if (v.userType() == qMetaTypeId<QDBusArgument>()) {
            // A still-marshalled argument is opened only when its current element is itself a
            // variant; any other marshalled value is returned as it stands.
            const QDBusArgument arg = v.value<QDBusArgument>();
            if (arg.currentType() != QDBusArgument::VariantType)
                break;
            QDBusVariant inner;
            arg >> inner;
            v = inner.variant();
        } else
            break;
    }
    return v;
}
}

bool colorSchemeIsDark(const QVariant &value)
{
    const QVariant v = unwrap(value);
    bool ok = false;
    // A value that does not convert, such as a string or an empty variant, leaves ok false and
    // counts as light.
    const uint scheme = v.toUInt(&ok);
    return ok && scheme == 1;
}

PortalColorScheme::PortalColorScheme(QObject *parent)
    : QObject(parent), m_bus(QDBusConnection::sessionBus())
{
    if (m_bus.isConnected())
        m_bus.connect(kService, kPath, kInterface, QStringLiteral("SettingChanged"), this,
                      SLOT(onSettingChanged(QDBusMessage)));
}

bool PortalColorScheme::prefersDark()
{
    if (!m_bus.isConnected())
        return false;
    // ReadOne is the current method; older portals have only Read.
    for (const char *method : {"ReadOne", "Read"}) {
        QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QString::fromLatin1(method));
        call << kGroup << kKey;
        // Blocks for at most kTimeoutMs; a timeout or any error other than UnknownMethod ends the
        // search and gives light.
        const QDBusMessage reply = m_bus.call(call, QDBus::Block, kTimeoutMs);
        if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty())
            return colorSchemeIsDark(reply.arguments().constFirst());
        // Only a missing method moves on to the next name; every other error answers light without
        // a second call.
        if (reply.errorName() != QLatin1String("org.freedesktop.DBus.Error.UnknownMethod"))
            return false;
    }
    return false;
}

void PortalColorScheme::onSettingChanged(const QDBusMessage &signal)
{
    const QList<QVariant> args = signal.arguments();
    // The signal carries group, key and value; changes to other keys or groups are ignored.
    if (args.size() == 3 && args[0].toString() == kGroup && args[1].toString() == kKey)
        Q_EMIT changed(colorSchemeIsDark(args[2]));
}
