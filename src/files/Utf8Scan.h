#pragma once
// Opening a UTF-8 file without a UTF-16 copy: one vectorised pass that both
// validates strict UTF-8 (exactly what decodeUtf8Strict accepts) and counts
// the line breaks, then the bytes in parts with every break made CR LF for an
// engine that keeps UTF-8. QtCore only.
#include "files/TextEncoding.h"

#include <QByteArray>
#include <QByteArrayView>
#include <functional>
#include <optional>
#include <vector>

class QIODevice;

struct LineBreakCounts {
    qint64 cr = 0;               // every CR, those of CR LF pairs included
    qint64 lf = 0;               // every LF, those of CR LF pairs included
    qint64 crLf = 0;             // CR LF pairs
    qint64 lineSeparators = 0;   // U+2028
    qint64 utf16Units = 0;       // of the decoded text, counted on the same pass
    bool operator==(const LineBreakCounts &) const = default;
};

// Scans one part of a text. Returns how many bytes were taken, or -1 at the
// first invalid sequence. Unless last, a character cut by the end of the part
// and a CR in its last byte are left for the next part (taken < size).
qsizetype scanUtf8Part(QByteArrayView part, bool last, LineBreakCounts &counts);
// The whole text at once: true when it is strict UTF-8.
bool scanUtf8(QByteArrayView text, LineBreakCounts *counts = nullptr);

// The style detectLineBreakStyle gives for the decoded text.
LineBreakStyle lineBreakStyleOf(const LineBreakCounts &counts);
// Length in bytes of a text of bytes bytes once every break is CR LF.
qint64 crLfLength(qint64 bytes, const LineBreakCounts &counts);
// Length in UTF-16 units of the scanned text once every break is CR LF.
qint64 crLfUtf16Units(const LineBreakCounts &counts);
// Appends part to out with every break (CR LF, lone CR, lone LF, U+2028) as
// CR LF. The part must not end between the bytes of one break (scanUtf8Part's
// parts never do).
void appendWithCrLfBreaks(QByteArrayView part, QByteArray &out);

// What one scan of a UTF-8 file found, for reading it again in parts.
struct Utf8FileScan {
    qint64 bytes = 0;             // of the text, without a mark
    bool hadBom = false;          // EF BB BF was skipped
    LineBreakCounts counts;
    QByteArray head;              // the text's first bytes (up to 64)
    std::vector<qsizetype> parts; // sizes in reading order; no part splits a character or a CR LF
};

// Reads the device from its start in parts of about partSize bytes and scans
// them. std::nullopt when the text is not strict UTF-8; throws
// std::runtime_error when reading fails.
std::optional<Utf8FileScan> scanUtf8File(QIODevice &in, qsizetype partSize = 4 << 20);
// Reads the same device again and hands the parts of scan to take in order.
// Throws std::runtime_error when reading fails or the file changed its length.
void readUtf8Parts(QIODevice &in, const Utf8FileScan &scan, const std::function<void(QByteArrayView)> &take);
