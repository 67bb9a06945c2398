#pragma once
// Little-endian fields for building macro files byte by byte in tests.
#include <QByteArray>
#include <QtEndian>

inline QByteArray le32(qint32 v)
{
    char b[4];
    qToLittleEndian(v, b);
    return QByteArray(b, 4);
}

inline QByteArray le16(quint16 v)
{
    char b[2];
    qToLittleEndian(v, b);
    return QByteArray(b, 2);
}
