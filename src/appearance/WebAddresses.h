#pragma once
// Web addresses in text, as the URL highlighter marks them, and which of them
// the link opener may hand to the desktop.
#include <QList>
#include <QString>
#include <QStringView>

struct AddressSpan {
    qsizetype start;
    qsizetype length;
    bool operator==(const AddressSpan &) const = default;
};

// Addresses in a piece of text: scheme addresses (http, https, ftp, mailto,
// news, file) and bare "www." host names.
QList<AddressSpan> findWebAddresses(QStringView text);
// The address to open for a marked one: "www." gets "http://"; empty when the
// scheme is not one that opens (only http, https, ftp and mailto do).
QString openableAddress(const QString &marked);
