#pragma once
// The text side of the feedback form: what is sent, how it is encoded, and
// what counts as an accepted reply. QtCore only.
#include "core/Settings.h"
#include "core/TextTrim.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

// The feedback service when settings.ini points the form at no other
// (Setting::FeedbackAddress).
inline const QString kDefaultFeedbackAddress = QString::fromLatin1(settingEntry(Setting::FeedbackAddress).text);
// A PEM file of extra certificates to trust for the post; it adds to the
// system's trust, it never replaces it or turns checking off.
inline constexpr char kExtraCaEnv[] = "SCRIVORA_EXTRA_CA_CERTS";

using FormFields = QList<QPair<QString, QString>>;

// The feedback text: the like text and a CR when liked, the dislike text and
// a CR when disliked, then the message.
QString composeFeedbackText(bool liked, bool disliked, const QString &likeText, const QString &dislikeText,
                            const QString &message);
// The choice text sent: the English caption, with the shown caption in
// brackets when a translation changed it.
QString choiceText(const QString &english, const QString &shown);

// A plausible e-mail address: name, "@", and a host with a dot in it.
bool isPlausibleEmail(const QString &address);

// The request fields in their fixed order; email only when not empty.
FormFields feedbackFields(const QString &appName, const QString &version, const QString &feedback,
                          const QString &email);

// application/x-www-form-urlencoded: names and values in UTF-8, every byte
// outside the unreserved set percent-encoded, so "+", "&", "=" and "%" in a
// value arrive as typed.
QByteArray encodeForm(const FormFields &fields);
// The inverse, for checking what a server received; "+" reads as a space.
FormFields decodeForm(const QByteArray &body);

// Only an absolute https address with a host is ever posted to.
bool isSecureFeedbackAddress(const QUrl &url);

// The service accepts with a body of "OK" (blanks and line breaks around it
// allowed).
bool isAcceptedReply(const QByteArray &body);
